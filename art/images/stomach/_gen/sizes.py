"""Sizes shared between groups (pixels of the 728 x 1024 reference layout)."""
BTN = 150          # every toolbox button of the surgery screens
GERM = 90          # the stomach germs
STOMACH = (340, 300)
