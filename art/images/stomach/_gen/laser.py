GROUP = "laser"


def images():
    return []
