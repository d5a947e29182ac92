"""Sizes shared between groups (pixels of the 728 x 1024 reference layout)."""
BTN = 150          # every toolbox button of the surgery screens
GERM = 90          # the stomach germs
STOMACH = (290, 270)

# The first artist's operation views (art/images/characters/SIZES.md):
GP2 = (600, 900)   # laser screens, stomach screens
GP3 = (640, 940)   # kidney treatment and air-pump screens

BODY_LASER = (200, 440)   # "bpdy": opened chest of the laser screens
BODY_GP3 = (220, 500)     # "body", "body-Lungs": opened chest on gp3
RING = 120                # "indication-ring": the chest ring shows at 0.6
LASER = (160, 320)
