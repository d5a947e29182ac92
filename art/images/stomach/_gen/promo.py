GROUP = "promo"


def images():
    return []
