GROUP = "kidney"


def images():
    return []
