"""Paths of the instrument's own services: the network settings read back
while DHCP is on (the addresses then come from the network interface) and
UPnP's status and address once it is switched on, by command and on the
Network Setup screen; the clock set from the Misc settings; the backlight
switched off and on again on the adapter and on battery; SYSTEM.INI written
by the calibration command; a multi-fibre project saved packed."""

# DHCP on: the address queries read the interface's addresses; UPnP on: its
# task reports the status, and the URL query reads the address.
NETWORK = ["NETW:STAT ON", "NETW:DHCP ON", "NETW:IPAD?", "NETW:NETM?", "NETW:GAT?", "NETW:STAT?",
           "NETW:UPNP:ENAB ON", "@sleep 1", "NETW:UPNP:STAT?", "NETW:UPNP:URL?",
           "NETW:UPNP:ENAB OFF", "NETW:DHCP OFF"]

# The clock: each field, then the set (the PC's clock is not set: the set is
# refused with 922, after the system manager was asked); read back.
CLOCK = ["MENU:FUNC TOP", "MISC:DATE:YEAR 2025", "MISC:DATE:MONT 6", "MISC:DATE:DAY 15", "MISC:DATE:HOUR 12",
         "MISC:DATE:MIN 30", "MISC:DATE:SEC 0", "MISC:DATE:SET", "MISC:DATE:GET?"]

# The backlight off (the LCD's standby) and back (the LCD on again), on the
# adapter and on battery.
BACKLIGHT = ["MENU:FUNC TOP", "MISC:BRIG:AC OFF", "@sleep 1", "@screen path-backlight-off", "MISC:BRIG:AC NORMAL",
             "@sleep 1", "MISC:BRIG:BATT OFF", "@sleep 1", "MISC:BRIG:BATT NORMAL", "MISC:BRIG:AC?"]

# SYSTEM.INI written whole by the calibration command, with the text the
# served program starts with, then read back.
SYSTEM_INI_TEXT = "[SPEC]\nLANGUAGE=HE\n\n"
SYSTEM_INI = ["CAL:SYST:BIN?", f"CAL:SYST:BIN #{len(str(len(SYSTEM_INI_TEXT)))}{len(SYSTEM_INI_TEXT)}{SYSTEM_INI_TEXT}",
              "CAL:SYST:BIN?"]


def system_setup(tour):
    """The System Setup list of the setup menu (the panel taken back by the
    Local key first)."""
    return ["MENU:FUNC OTDR", "@sleep 1"] + tour.pressed("F1", "SETUP") + ["@sleep 1"] + tour.pressed("F5") + \
        ["@sleep 1"]


def project_archive(tour):
    """The multi-fibre project (top menu, page 1, F2) with its first fibre
    measured, saved packed (file type "*.MPZ", the list's first): the
    archive written with its members' dates and times."""
    return ["MENU:FUNC TOP", "@top 1"] + tour.pressed("F2") + ["@sleep 1"] + tour.pressed("AVERAGE") + \
        ["@sleep 15"] + tour.pressed("FILE") + ["@sleep 1"] + tour.pressed("F1", "UP", "ENTER", "F2", "ENTER") + \
        ["@screen path-project-archive"] + tour.pressed("F5") + ["@sleep 3", "@screen path-project-archive-saved"] + \
        tour.pressed("ESC", "ESC")


def paths(tour):
    # Network Setup, the list's twelfth entry, with DHCP and UPnP on: the
    # stored password (shown masked), the interface's addresses and UPnP's
    # status and address.
    network_setup = ["NETW:DHCP ON", "NETW:UPNP:ENAB ON"] + system_setup(tour) + tour.pressed(*["DOWN"] * 11) + \
        tour.pressed("ENTER") + ["@sleep 1", "@screen path-network-setup"] + tour.pressed("ESC", "ESC", "ESC")
    return [
        ("platform-network", NETWORK),
        ("platform-network-setup", network_setup),
        ("platform-clock", CLOCK),
        ("platform-backlight", BACKLIGHT),
        ("platform-system-ini", SYSTEM_INI),
        ("platform-project-archive", project_archive(tour)),
    ]
