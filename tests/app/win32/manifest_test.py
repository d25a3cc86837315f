"""Usage: manifest_test.py QUADRAFIT_MANIFEST

Checks the manifest built into quadrafit.exe as Windows reads it: each
setting under the namespace that makes it count. Wine reads none of these,
so a misspelt namespace would go unnoticed under Wine, while Windows would
silently stretch the windows as bitmaps or refuse to start the program.
"""
import sys
import xml.etree.ElementTree as ElementTree

ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
SETTINGS_2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"


def main(path):
    root = ElementTree.parse(path).getroot()
    failures = []

    def expect(what, found, wanted):
        if found != wanted:
            failures.append(f"{what}: {found!r}, not {wanted!r}")

    expect("root", root.tag, ASM_V1 + "assembly")
    settings = root.find(f"{ASM_V3}application/{ASM_V3}windowsSettings")
    if settings is None:
        failures.append("no application/windowsSettings in the asm.v3 namespace")
    else:
        # Per monitor (v2) where Windows knows it; the older element for
        # Windows 8.1 and before, which ignore dpiAwareness.
        awareness = settings.find(SETTINGS_2016 + "dpiAwareness")
        expect("dpiAwareness", awareness is not None and awareness.text, "PerMonitorV2, PerMonitor")
        aware = settings.find(SETTINGS_2005 + "dpiAware")
        expect("dpiAware", aware is not None and aware.text, "true/pm")
    level = root.find(f".//{{urn:schemas-microsoft-com:asm.v3}}requestedExecutionLevel")
    expect("requestedExecutionLevel", level is not None and level.get("level"), "asInvoker")
    for failure in failures:
        print("FAIL", failure)
    print(f"manifest_test: {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
