#!/usr/bin/env python3
"""Writes src/platform/messages/MessageIds.h: one named constant per message id
that the code names, the name made from the id's English text.

The texts come from the English tables (EnglishMessages.cpp for ids 1 to 999,
EnglishScreenTexts.cpp for the guide and screen texts). A name is the text's
words in CamelCase behind "kMsg": markers (@@n@@) and articles are left out, a
word broken over two lines by a hyphen is joined, "a/b" reads "aOfb", "->"
reads "To", a leading digit is spelled out, a few abbreviations are written
out (ABBREVIATIONS). Texts that make no good name (sentences, guide lines,
more than four words, marker-only texts) take their name from NAMES, as do ids
whose name is clearer there.

Names are unique: when texts give one name (letter case aside), a soft-key
caption (a text with a line break) beside a one-line title takes the suffix
"Key"; of the names still shared, the lowest id keeps the name and each
further id adds its number. A name changes only when its text does (or when
an id with the same text and a lower number joins IDS); NAMES pins a name.

To name another id, add it to IDS (and to NAMES if its text needs it), then
run this and commit the result:

    python3 tools/make_message_ids.py > src/platform/messages/MessageIds.h

With --check it compares the committed header with what it would write and
fails when they differ (a ctest runs this).
"""

import codecs
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLES = ["src/platform/messages/EnglishMessages.cpp", "src/platform/messages/EnglishScreenTexts.cpp"]
HEADER = "src/platform/messages/MessageIds.h"
COMMAND = "python3 tools/make_message_ids.py > " + HEADER

# The ids the code names.
IDS = [int(word) for word in """
19 28 37 38 48 49 51 68 69 525 526 528 605 608 612 614 620 629 645 646 648 700 702 703 704 705 706 707 708 717 719
720 721 725 726 731 760 853 854 862 929 930 931
1017 1031 1032 1037 1039 1040 1049 1051 1058 1059 1061 1062
2042 2074 2075 2076 2077 2131 2133 2141 2143 2154 2155 2156 2157 2158 2159 2160 2161 2162 2163 2164 2165 2166
2167 2171 2172 2182 2507 2642 2671 2682 2692 2693 2695 2697 2701 2702 2703 2711 2712 2713 2714 2715 2716 2717
2718 2719 2720 2721 2722 2723 2724 2725 2726 2727 2728 2729 2730 2732 2734 2735 2736 2737 2746 2752 2754 2755
2756 2757 2758 2759 2761 2762 2763 2765 2767 2775 2780 2782 2783 2785 2790 2791 2798 2801 2802 2803 2806 2808
2810 2812 2829 2835 2836 2837 2838 2840 2841 2842 2843 2844 2849 2851 2852 2853 2854 2855 2857 2863 2864 2865
2877 2902 2903 2936 2937 2939 2940 2942 2943 2945 2946 2947 2948 2949 2950 2951 2952 2953 2954 2968 2979 2999
3003 3004 3013 3014 3015 3017 3018 3023 3024 3027 3028 3030 3035 3037 3038 3041 3043 3044 3052 3055 3057 3058
3060 3085 3087 3097 3104 3209 3230 3231 3234 3236 3238 3242 3246 3248 3250 3251 3253 3260 3261 3265 3270 3276
3289 3307 3308 3312 3327 3329 3331 3334 3340 3342 3350 3351 3354 3362 3364 3366 3367 3379 3381 3391 3392 3393
3397 3398 3399 3414 3427 3431 3432 3438 3443 3465 3466 3467 3468 3469 3471 3472 3473 3474 3475 3476 3477 3479
3502 3510 3513 3514 3518 3521 3522 3525 3536 3557 3560 3567 3569 3570 3571 3582 3583 3587 3590 3591 3592 3593
3594 3595 3605 3636 3667 3668 3673 3685 3691 3692 3701 3702 3703 3705 3706 3707 3709 3712 3714 3717 3718 3736
3738 3739 3740 3742 3743 3744 3745 3747 3748 3762 3767 3768 3774 3777 3800 3802 3803 3815 3816 3817 3823 3824
3829 3846 3847 3848 3849 3850 3851 3852 3853 3854 3855 3856 3857 3858 3859 3860 3861 3864 3865 3866 3867 3876
3884 3885 3895 3900 3908 3909 3926 3927 3928 3931 3932 3933 3934 3935 3936 3945 3952 3953 3973 3974 3975 3990
3991 3992 3993 3994 3995 3996 3997 3998 3999
4000 4001 4002 4003 4004 4005 4014 4015 4016 4017 4019 4020 4031 4032 4033 4034 4035 4036 4037 4038 4039 4040
4041 4042 4043 4044 4045 4046 4047 4048 4049 4050 4051 4052 4053 4057 4058 4059 4060 4061 4062 4064 4065 4066
4067 4068 4069 4070 4071 4072 4075 4076 4089 4090 4091 4092 4093 4094 4095 4096 4097 4098 4099 4100 4101 4102
4103 4104 4105 4106 4107 4108 4109 4123 4124 4125 4126 4127 4128 4129 4130 4131 4132 4133 4134 4136 4137 4138
4139 4142 4143 4144 4145 4146 4147 4148 4150 4151 4152 4153 4300 4301 4302 4303 4304 4305 4306 4307 4308 4309
4310 4311 4312 4313 4314 4315 4316 4317 4318 4319 4320 4321 4322 4323 4324 4332 4333 4334 4335 4336 4342 4500
4506 4507 4508 4509 4512 4513 4514 4515 4516 4531 4532 4533 4549 4559 4560 4561 4562 4563 4564 4565 4566 4567
4571 4575 4582 4594 4595 4596 4599 4600 4601 4602 4606 4613 4614 4700 4701 4702 4731 4732 4733 4734 4735 4736
4737 4738 4739 4740 4741 4742 4743 4747 4748 4749 4753 4757 4758 4765 4768 4771 4772 4773 4774 4775 4776 4777
4778 4779 4780 4781 4784 4786 4788 4789 4791 4792 4797 4798 4799 4900 4901 4902 4903 4904 4905 4906 4910 4911
4912 4925 4926 4929 4930 4931 4932 4933 4934 4935 4937 4938 4939 4940 4941 4942 4943 4944 4945 4947 4948 4949
4952 4954 4955 4956 4970 4971 4972 4973 4974 4975 4976 4977 4978 4979 4980 4981 4982 4983 4984 4985 4986 4987
4988 4989 4992 4994 4995 4996
5100 5101 5102 5103 5104 5106 5125 5126 5300 5301 5302 5303 5304 5305 5306 5307 5308 5309 5310 5311 5312 5313
5314 5315 5316 5317 5318 5319 5320 5322 5323 5324 5325 5326 5327 5328 5329 5330 5331 5500 5501 5502 5503 5504
5505 5506 5512 5513 5515 5516 5534 5535 5536 5555 5558 5559 5568 5569 5574 5575 5576 5577 5578 5580 5581 5582
5591 5600 5604 5605 5606 5607 5608 5609 5613 5614 5620 5621 5622 5623 5624 5625 5626 5629 5900 5901
""".split()]

# Names given by hand: texts that make no good name, and clearer names.
NAMES = {
    28: "DurationTooShortNote",
    37: "EndPointMismatchNote",
    48: "SelfTestExecuting",
    49: "TouchPanelTestGuide",
    51: "AcSupplyNote",
    68: "InvalidNetworkNote",
    69: "FiberFoundAtCursorNote",
    525: "IntervalTooShortNote",
    526: "SetAverageDurationNote",
    528: "FreeSpaceForScheduleNote",
    605: "SameNameExists",
    608: "InvalidFileName",
    612: "InvalidPathName",
    620: "FreeSpaceNotEnough",
    629: "WritingNotAllowed",
    645: "PathNameTooLong",
    646: "MediumNotRecognized",
    648: "FolderFull",
    705: "NoTraceDataToSave",
    706: "NoEventDataToSave",
    707: "ConditionsNotSpecified",
    708: "NotTakenWithInstrument",
    719: "FileNameTooLong",
    720: "FileBeingAccessed",
    721: "CannotLoadFile",
    725: "InvalidCharactersNote",
    726: "NotReadableByInstrument",
    731: "CheckedSorFileMissing",
    760: "NotWhilePrinting",
    853: "KeysLockedInLockout",
    854: "KeysLockedInUsbStorage",
    862: "InvalidProjectName",
    929: "PreviousPinIncorrect",
    930: "WeakPinNote",
    931: "CurrentPinIncorrect",
    1017: "CurrentTraceGuide",
    1031: "KeyNotValid",
    1032: "TurnLaserOffFirst",
    1037: "MeasureSetupGuide",
    1039: "DetailSetupGuide",
    1040: "DetailSetupSaveGuide",
    1049: "FileSaveLoadGuide",
    1051: "SaveDataGuide",
    1058: "DiffTraceGuide",
    1059: "RealtimeOnlyGuide",
    1061: "PassFailSetupGuide",
    1062: "AdaptTraceGuide",
    2042: "PressEscToClose",
    2074: "On2074",
    2077: "SureToExecute",
    2131: "CursorRightKey",
    2133: "Asterisks",
    2141: "Dbm",
    2157: "PointFirst",  # a marker glyph; the next ids hold the further points
    2158: "PointSecond",
    2159: "PointThird",
    2163: "LetterLowerN",
    2164: "LetterN",
    2165: "LetterE",
    2166: "LetterF",
    2167: "LetterLowerF",
    2182: "Wavelength850nm",
    2692: "Preset1",  # a marker glyph
    2693: "Preset2",  # a marker glyph
    2775: "TapeNo2775",
    2798: "All2798",
    2943: "SectionIorHeading",
    2946: "EventNoHeading",
    2953: "EventTypeHeading",
    3057: "PleaseConfirm",
    3060: "OverwriteQuestion",
    3085: "ControlIo",
    3236: "FiberConnectionQuestion",
    3250: "ProductInformationKey3250",
    3261: "AutoSearchEndPoint",
    3265: "FiberInUseQuestion",
    3340: "FileNameSetup3340",
    3367: "FiberCount",
    3379: "UncheckFiberQuestion",
    3465: "MasterProjectChoiceGuide",
    3466: "SlaveProjectChoiceGuide",
    3467: "ConnectFiberToOpmStep",
    3468: "SelectCoreStep",
    3469: "PressF3ToStartStep",
    3471: "SendProjectGuide",
    3472: "ConnectFiberToLsNote",
    3473: "MeasurementInProgress",
    3474: "SelectMasterSlaveGuide",
    3475: "SelectF3F4F5Guide",
    3476: "ConnectLsForCommunication",
    3477: "ConnectOpmForCommunication",
    3479: "ReceivingProjectNote",
    3514: "WaitingForCoreNumber",
    3521: "ConnectPatchFiber",
    3536: "FiberProbe",
    3557: "FaultLocationGuide",
    3582: "FolderIcon",
    3592: "ReportSelectGuide",
    3593: "PrintSelectGuide",
    3594: "PdfFolderGuide",
    3595: "ProbeImageGuide",
    3605: "DbPerKm",
    3691: "RouteSelectGuide",
    3692: "RouteDescription",
    3703: "IndividualSettingsQuestion",
    3706: "ReanalyzeAllQuestion",
    3707: "InvalidateResultsQuestion",
    3742: "StopMeasurementGuide",
    3800: "FileReport3800",
    3815: "PowerChecker3815",
    3849: "PrintSetup3849",
    3850: "JobInformationRow",
    3851: "LinkSummaryRow",
    3852: "FiberSurfaceImageRow",
    3853: "MapRow",
    3854: "TraceRow",
    3855: "MarkerInformationRow",
    3856: "MeasureConditionsRow",
    3857: "OverviewRow",
    3858: "EventSearchConditionsRow",
    3859: "PassFailJudgementConditionsRow",
    3860: "EventListRow",
    3864: "NoSurfaceImageQuestion",
    3866: "MissingSurfaceImageQuestion",
    3933: "UnitName3933",
    3973: "MarkerLoss",
    3996: "EventNoIcon",
    3997: "DistanceIcon",
    3998: "SpliceLossIcon",
    3999: "ReturnLossIcon",
    4000: "CumulLossIcon",
    4001: "DbPerKmIcon",
    4002: "EventTypeIcon",
    4003: "SectionIorIcon",
    4019: "SectionIcon",
    4033: "FiberSurfacePassFailSetup",
    4038: "ScratchUpTo3Um",
    4039: "ScratchOver3Um",
    4040: "ScratchUpTo5Um",
    4041: "ScratchOver5Um",
    4043: "DefectUpTo3Um",
    4044: "DefectOver3Um",
    4045: "DefectUpTo2Um",
    4046: "Defect2To5Um",
    4047: "DefectOver5Um",
    4048: "DefectUpTo5Um",
    4049: "DefectFrom10Um",
    4067: "UseFileData",
    4068: "NoAutoDisplay",
    4070: "RebootForLanguage",
    4071: "ApplyLabelsNote",
    4072: "AbortLabelsQuestion",
    4076: "CreateOver100Fibers",
    4093: "UseMakerLogo",
    4131: "RangeChangeGuide",
    4133: "MeasRangeGuide",
    4139: "ScaleGuide",
    4143: "LocalGuide",
    4151: "SureToMeasure",
    4312: "SimpleMeasurementNote",
    4313: "SimpleAnalysisNote",
    4515: "UnitOrigin",
    4594: "LeaveFibrographQuestion",
    4606: "FiberEndNote",
    4731: "EventFixMode1Note",
    4732: "EventFixMode2Note",
    4738: "MoreEllipsis",
    4771: "PresetLabel1",
    4772: "PresetLabel2",
    4773: "ScheduleGuide",
    4779: "Preset3",
    4780: "Preset4",
    4786: "StartScheduleNote",
    4788: "StopScheduleQuestion",
    4789: "SetMarkersGuide",
    4797: "DistanceOriginGuide",
    4798: "PointMarkerGuide",
    4799: "ApproxGuide",
    4911: "TapeCount",
    4912: "DataInitializeNote",
    4943: "No1To3",
    4983: "LogResultGuide",
    4992: "SameConditionsGuide",
    5308: "ReturnToFiberMenu",
    5310: "TraceChangedQuestion",
    5311: "NoResultsFileQuestion",
    5312: "ProjectGuide",
    5313: "SaveSorGuide",
    5314: "ProjectAutoSaveGuide",
    5316: "UnitCount",
    5319: "CreateProjectQuestion",
    5322: "DiscardProjectQuestion",
    5323: "CreateLargeProjectQuestion",
    5605: "FactoryResetNote",
    5614: "FirmwareUpgradeWarning",
    5620: "AdminAuthorityNote",
    5625: "ChangeUserPin",
    5900: "ReturnLossReferenceGuide",
    5901: "TwoPointLossGuide",
}

ABBREVIATIONS = {"Adj": "Adjust", "Calib": "Calibration", "Fw": "Firmware", "Inf": "Info", "Tmp": "Temp",
                 "Ver": "Version"}
ARTICLES = {"a", "an", "the"}
DIGIT_WORDS = ["Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"]
WORD = re.compile(r"[A-Z]+(?![a-z])|[A-Z]?[a-z]+|[0-9]+")
MAX_WORDS = 4
LINE_LENGTH = 120


def read_texts():
    """The English text of every id in the tables."""
    entry = re.compile(r'\{(\d+), ((?:"(?:[^"\\]|\\.)*"\s*)+)\}')
    literal = re.compile(r'"(?:[^"\\]|\\.)*"')
    texts = {}
    for table in TABLES:
        source = (ROOT / table).read_text(encoding="utf-8")
        for match in entry.finditer(source):
            parts = literal.findall(match.group(2))
            raw = b"".join(codecs.escape_decode(part[1:-1].encode("utf-8"))[0] for part in parts)
            texts[int(match.group(1))] = raw.decode("utf-8")
    return texts


def text_words(text):
    text = re.sub(r"@@\d+@@", "", text)
    text = re.sub(r"-[ ]*\n\s*", "", text)
    text = re.sub(r"(\d+)/(\d+)", r"\1 of \2", text)
    text = text.replace("->", " to ")
    return [word for word in WORD.findall(text) if word not in ARTICLES]


def name_from_text(message_id, text):
    words = text_words(text)
    stripped = text.strip()
    if not words or len(words) > MAX_WORDS or stripped.startswith(("[", "<")) or stripped.endswith("?"):
        sys.exit(f"message {message_id} ({text!r}) needs a name in NAMES")
    parts = [word.capitalize() if word.isupper() or word.islower() else word for word in words]
    parts = [ABBREVIATIONS.get(part, part) for part in parts]
    if parts[0].isdigit():
        if len(parts[0]) != 1:
            sys.exit(f"message {message_id} ({text!r}) needs a name in NAMES")
        parts[0] = DIGIT_WORDS[int(parts[0])]
    return "".join(parts)


def unique_names(texts):
    """The name of each id of IDS, made unique as the module text says."""
    base = {}
    for message_id in IDS:
        if message_id not in texts:
            sys.exit(f"message {message_id} has no English text")
        base[message_id] = NAMES.get(message_id) or name_from_text(message_id, texts[message_id])

    def groups(names):
        shared = {}
        for message_id in IDS:
            shared.setdefault(names[message_id].lower(), []).append(message_id)
        return [members for members in shared.values() if len(members) > 1]

    names = dict(base)
    for members in groups(names):
        captions = [m for m in members if "\n" in texts[m].strip() and m not in NAMES]
        if len(captions) < len(members):
            for message_id in captions:
                names[message_id] += "Key"
    for members in groups(names):
        for message_id in sorted(members)[1:]:
            names[message_id] += str(message_id)
    if groups(names):
        sys.exit(f"names still shared: {groups(names)}")
    return names


def comment_text(text, room):
    """The text on one line, cut to room characters."""
    shown = " ".join(line.strip() for line in text.strip().splitlines())
    shown = re.sub(r"\s+", " ", shown).replace("\\", "\\\\")
    return shown if len(shown) <= room else shown[:room - 3].rstrip() + "..."


def header_text():
    texts = read_texts()
    names = unique_names(texts)
    lines = [
        "#pragma once",
        "// Generated by tools/make_message_ids.py; do not edit. Regenerate with",
        "//     " + COMMAND,
        "// The message ids the code names, each named after its English text (shown",
        "// on one line behind it).",
        "",
        "#include <cstdint>",
        "",
        "namespace lumidoc::message_ids {",
        "",
    ]
    for message_id in sorted(IDS):
        line = f"inline constexpr uint32_t kMsg{names[message_id]} = {message_id}; // "
        room = LINE_LENGTH - len(line) - 2
        lines.append(f'{line}"{comment_text(texts[message_id], room)}"')
    lines += ["", "} // namespace lumidoc::message_ids", ""]
    return "\n".join(lines)


def main():
    if len(IDS) != len(set(IDS)):
        sys.exit("IDS lists an id twice")
    text = header_text()
    if sys.argv[1:] == ["--check"]:
        if (ROOT / HEADER).read_text(encoding="utf-8") != text:
            sys.exit(f"{HEADER} differs from what the generator writes; run: {COMMAND}")
        return
    if sys.argv[1:]:
        sys.exit("usage: make_message_ids.py [--check]")
    sys.stdout.write(text)


if __name__ == "__main__":
    main()
