GROUP = "airpump"


def images():
    return []
