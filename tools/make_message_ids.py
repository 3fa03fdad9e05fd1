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
19 28 37 38 48 49 51 68 69 525 526 528 605 608 612 614 620 629 645 646 648 700 702 703 704 705 706 707 708 717
719 720 721 725 726 731 760 853 854 862 929 930 931
1013 1016 1017 1031 1032 1037 1039 1040 1049 1051 1058 1059 1061 1062
2042 2074 2075 2076 2077 2131 2133 2140 2141 2142 2143 2154 2155 2156 2157 2158 2159 2160 2161 2162 2163 2164
2165 2166 2167 2171 2172 2173 2174 2175 2176 2177 2178 2179 2180 2181 2182 2183 2184 2185 2186 2187 2188 2189 2190 2191
2192 2193 2194 2195 2196 2197 2198 2199 2200 2201 2202 2203 2204 2205 2206 2207 2208 2209 2210 2211 2212 2213
2214 2215 2218 2288 2289 2290 2291 2292 2293 2294 2295 2296 2297 2298 2300 2301 2302 2303 2305 2306 2307 2308
2309 2310 2311 2312 2313 2314 2315 2317 2319 2321 2323 2325 2327 2329 2331 2333 2335 2337 2338 2339 2340 2341
2351 2361 2371 2381 2391 2392 2393 2394 2395 2396 2397 2398 2399 2400 2401 2402 2403 2404 2410 2411 2412 2413
2499 2500 2501 2502 2503 2504 2505 2506 2507 2508 2510 2515 2516 2519 2520 2523 2535 2537 2541 2543 2544 2545
2546 2547 2548 2549 2550 2551 2603 2604 2616 2619 2620 2622 2623 2625 2626 2629 2630 2642 2643 2644 2645 2646
2671 2682 2692 2693 2695 2697 2701 2702 2703 2711 2712 2713 2714 2715 2716 2717 2718 2719 2720 2721 2722 2723
2724 2725 2726 2727 2728 2729 2730 2732 2734 2735 2736 2737 2746 2752 2754 2755 2756 2757 2758 2759 2761 2762
2763 2765 2766 2767 2768 2769 2775 2776 2780 2782 2783 2785 2790 2791 2798 2801 2802 2803 2806 2808 2810 2812
2829 2835 2836 2837 2838 2840 2841 2842 2843 2844 2849 2851 2852 2853 2854 2855 2857 2863 2864 2865 2876 2877
2886 2902 2903 2936 2937 2939 2940 2942 2943 2945 2946 2947 2948 2949 2950 2951 2952 2953 2954 2968 2979 2999
3000 3001 3003 3004 3005 3006 3007 3013 3014 3015 3017 3018 3023 3024 3027 3028 3030 3032 3033 3034 3035 3037
3038 3041 3043 3044 3047 3048 3052 3055 3057 3058 3060 3085 3087 3097 3104 3209 3224 3225 3227 3228 3229 3230
3231 3234 3236 3237 3238 3239 3240 3242 3246 3248 3250 3251 3253 3256 3260 3261 3262 3263 3265 3270 3276 3289
3294 3304 3307 3308 3312 3327 3329 3331 3334 3340 3342 3344 3350 3351 3354 3362 3364 3366 3367 3379 3381 3383
3384 3385 3386 3387 3391 3392 3393 3397 3398 3399 3403 3414 3427 3431 3432 3438 3443 3465 3466 3467 3468 3469
3471 3472 3473 3474 3475 3476 3477 3479 3480 3502 3510 3513 3514 3518 3521 3522 3525 3536 3548 3557 3560 3567
3569 3570 3571 3582 3583 3587 3588 3589 3590 3591 3592 3593 3594 3595 3605 3636 3644 3661 3667 3668 3671 3672
3673 3685 3691 3692 3698 3699 3701 3702 3703 3705 3706 3707 3709 3712 3714 3717 3718 3736 3738 3739 3740 3742
3743 3744 3745 3747 3748 3762 3767 3768 3774 3777 3799 3800 3802 3803 3815 3816 3817 3823 3824 3828 3829 3836
3838 3846 3847 3848 3849 3850 3851 3852 3853 3854 3855 3856 3857 3858 3859 3860 3861 3864 3865 3866 3867 3876
3884 3885 3895 3900 3908 3909 3926 3927 3928 3931 3932 3933 3934 3935 3936 3945 3952 3953 3967 3970 3973 3974
3975 3976 3977 3990 3991 3992 3993 3994 3995 3996 3997 3998 3999
4000 4001 4002 4003 4004 4005 4014 4015 4016 4017 4018 4019 4020 4023 4024 4025 4026 4031 4032 4033 4034 4035
4036 4037 4038 4039 4040 4041 4042 4043 4044 4045 4046 4047 4048 4049 4050 4051 4052 4053 4054 4055 4056 4057
4058 4059 4060 4061 4062 4064 4065 4066 4067 4068 4069 4070 4071 4072 4075 4076 4089 4090 4091 4092 4093 4094
4095 4096 4097 4098 4099 4100 4101 4102 4103 4104 4105 4106 4107 4108 4109 4110 4111 4112 4113 4114 4115 4116
4117 4118 4119 4120 4121 4122 4123 4124 4125 4126 4127 4128 4129 4130 4131 4132 4133 4134 4135 4136 4137 4138
4139 4140 4141 4142 4143 4144 4145 4146 4147 4148 4149 4150 4151 4152 4153 4154 4155 4156 4157 4158 4159 4160
4161 4162 4163 4300 4301 4302 4303 4304 4305 4306 4307 4308 4309 4310 4311 4312 4313 4314 4315 4316 4317 4318
4319 4320 4321 4322 4323 4324 4325 4326 4327 4328 4329 4330 4331 4332 4333 4334 4335 4336 4337 4338 4339 4340
4341 4342 4343 4344 4345 4500 4506 4507 4508 4509 4512 4513 4514 4515 4516 4531 4532 4533 4549 4559 4560 4561
4562 4563 4564 4565 4566 4567 4571 4575 4582 4594 4595 4596 4599 4600 4601 4602 4606 4607 4608 4609 4610 4611
4612 4613 4614 4700 4701 4702 4703 4704 4705 4706 4707 4708 4709 4710 4711 4712 4713 4714 4715 4716 4717 4718
4719 4720 4721 4722 4723 4724 4725 4726 4727 4728 4729 4730 4731 4732 4733 4734 4735 4736 4737 4738 4739 4740
4741 4742 4743 4744 4745 4746 4747 4748 4749 4750 4751 4752 4753 4754 4755 4756 4757 4758 4759 4760 4761 4762
4763 4764 4765 4766 4767 4768 4769 4770 4771 4772 4773 4774 4775 4776 4777 4778 4779 4780 4781 4782 4783 4784
4785 4786 4787 4788 4789 4790 4791 4792 4793 4794 4795 4796 4797 4798 4799 4900 4901 4902 4903 4904 4905 4906
4907 4908 4909 4910 4911 4912 4913 4914 4915 4916 4917 4918 4919 4920 4921 4922 4923 4924 4925 4926 4927 4928
4929 4930 4931 4932 4933 4934 4935 4936 4937 4938 4939 4940 4941 4942 4943 4944 4945 4946 4947 4948 4949 4950
4951 4952 4953 4954 4955 4956 4957 4958 4959 4960 4961 4962 4963 4964 4965 4966 4967 4968 4969 4970 4971 4972
4973 4974 4975 4976 4977 4978 4979 4980 4981 4982 4983 4984 4985 4986 4987 4988 4989 4990 4991 4992 4993 4994
4995 4996 4997 4998 4999
5000 5001 5002 5003 5004 5100 5101 5102 5103 5104 5105 5106 5107 5108 5109 5110 5111 5112 5113 5114 5115 5116
5117 5118 5119 5120 5121 5122 5123 5124 5125 5126 5300 5301 5302 5303 5304 5305 5306 5307 5308 5309 5310 5311
5312 5313 5314 5315 5316 5317 5318 5319 5320 5322 5323 5324 5325 5326 5327 5328 5329 5330 5331 5500 5501 5502
5503 5504 5505 5506 5507 5508 5509 5510 5511 5512 5513 5514 5515 5516 5517 5518 5519 5520 5521 5522 5523 5524
5525 5526 5527 5528 5529 5530 5531 5532 5533 5534 5535 5536 5537 5538 5539 5540 5541 5542 5543 5544 5545 5546
5547 5548 5549 5554 5555 5556 5557 5558 5559 5560 5561 5562 5563 5564 5565 5566 5567 5568 5569 5570 5571 5572
5573 5574 5575 5576 5577 5578 5580 5581 5582 5591 5592 5593 5594 5595 5596 5597 5598 5599 5600 5601 5602 5603
5604 5605 5606 5607 5608 5609 5610 5611 5612 5613 5614 5615 5616 5617 5618 5619 5620 5621 5622 5623 5624 5625
5626 5629 5787 5900 5901 5902 5903 5904 5905 5906 5907 5908 5909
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
    1013: "InsertDeleteByKnobGuide",
    1016: "SectionIorGuide",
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
    2140: "Db",
    2141: "Dbm",
    2142: "Watt",
    2157: "PointFirst",  # a marker glyph; the next ids hold the further points
    2158: "PointSecond",
    2159: "PointThird",
    2163: "LetterLowerN",
    2164: "LetterN",
    2165: "LetterE",
    2166: "LetterF",
    2167: "LetterLowerF",
    2173: "Gi850nm",
    2174: "Gi1300nm",
    2175: "Sm1240nm",
    2176: "Sm1310nm",
    2177: "Sm1383nm",
    2178: "Sm1490nm",
    2179: "Sm1550nm",
    2180: "Sm1625nm",
    2181: "Sm1650nm",
    2182: "Wavelength850nm",
    2183: "Wavelength1300nm",
    2184: "Wavelength1240nm",
    2185: "Wavelength1310nm",
    2186: "Wavelength1383nm",
    2187: "Wavelength1490nm",
    2188: "Wavelength1550nm",
    2189: "Wavelength1625nm",
    2190: "Wavelength1650nm",
    2191: "Sampling2cm",
    2192: "Sampling5cm",
    2193: "Sampling10cm",
    2194: "Sampling20cm",
    2195: "Sampling50cm",
    2196: "Sampling1m",
    2197: "Sampling2m",
    2198: "Sampling4m",
    2199: "Sampling8m",
    2200: "Sampling16m",
    2201: "Sampling32m",
    2202: "Distance200m",
    2203: "Distance500m",
    2204: "Distance1km",
    2205: "Distance2km",
    2206: "Distance5km",
    2207: "Distance10km",
    2208: "Distance20km",
    2209: "Distance30km",
    2210: "Distance40km",
    2211: "Distance50km",
    2212: "Distance100km",
    2213: "Distance200km",
    2214: "Distance300km",
    2215: "Distance400km",
    2218: "Distance512km",
    2288: "Pulse3ns",
    2289: "Pulse10ns",
    2290: "Pulse20ns",
    2291: "Pulse30ns",
    2292: "Pulse50ns",
    2293: "Pulse100ns",
    2294: "Pulse200ns",
    2295: "Pulse300ns",
    2296: "Pulse500ns",
    2297: "Pulse1us",
    2298: "Pulse2us",
    2300: "Pulse4us",
    2301: "Pulse5us",
    2302: "Pulse10us",
    2303: "Pulse20us",
    2305: "Average5sec",
    2306: "Average10sec",
    2307: "Average20sec",
    2308: "Average30sec",
    2309: "Average1min",
    2310: "Average3min",
    2311: "Average5min",
    2312: "Average10min",
    2313: "Average20min",
    2314: "Average30min",
    2315: "Attenuation0dB",
    2317: "Attenuation2Point5dB",
    2319: "Attenuation5dB",
    2321: "Attenuation7Point5dB",
    2323: "Attenuation10dB",
    2325: "Attenuation12Point5dB",
    2327: "Attenuation15dB",
    2329: "Attenuation17Point5dB",
    2331: "Attenuation20dB",
    2333: "Attenuation22Point5dB",
    2335: "Attenuation25dB",
    2337: "Attenuation27Point5dB",
    2338: "Attenuation30dB",
    2339: "Attenuation32Point5dB",
    2340: "Attenuation35dB",
    2341: "Level0Point2dBPerDiv",
    2351: "Level0Point5dBPerDiv",
    2361: "Level1dBPerDiv",
    2371: "Level2dBPerDiv",
    2381: "Level5dBPerDiv",
    2391: "Level7Point5dBPerDiv",
    2392: "AverageCount2Pow8",
    2393: "AverageCount2Pow9",
    2394: "AverageCount2Pow10",
    2395: "AverageCount2Pow11",
    2396: "AverageCount2Pow12",
    2397: "AverageCount2Pow13",
    2398: "AverageCount2Pow14",
    2399: "AverageCount2Pow15",
    2400: "AverageCount2Pow16",
    2401: "AverageCount2Pow17",
    2402: "AverageCount2Pow18",
    2403: "AverageCount2Pow19",
    2404: "AverageCount2Pow20",
    2410: "ModulationCw",
    2411: "Modulation270Hz",
    2412: "Modulation1kHz",
    2413: "Modulation2kHz",
    2499: "TapeAToB",
    2500: "TapeAToC",
    2501: "TapeAToD",
    2502: "TapeAToE",
    2503: "TapeAToF",
    2504: "TapeAToG",
    2505: "TapeAToH",
    2506: "AllFiles",
    2508: "SetFiles",
    2510: "SorFiles",
    2516: "BmpFiles",
    2520: "JpgFiles",
    2523: "CfgFiles",
    2535: "MpjFiles",
    2537: "MpzFiles",
    2541: "SorBmpFiles",
    2543: "SorJpgFiles",
    2544: "TapeLetterA",
    2545: "TapeLetterB",
    2546: "TapeLetterC",
    2547: "TapeLetterD",
    2548: "TapeLetterE",
    2549: "TapeLetterF",
    2550: "TapeLetterG",
    2551: "TapeLetterH",
    2629: "Espanol",
    2692: "Preset1",  # a marker glyph
    2693: "Preset2",  # a marker glyph
    2766: "SerialNo",
    2775: "TapeNo2775",
    2798: "All2798",
    2943: "SectionIorHeading",
    2946: "EventNoHeading",
    2953: "EventTypeHeading",
    3047: "CsvTraceFiles",
    3048: "CsvEventFiles",
    3057: "PleaseConfirm",
    3060: "OverwriteQuestion",
    3085: "ControlIo",
    3236: "FiberConnectionQuestion",
    3250: "ProductInformationKey3250",
    3261: "AutoSearchEndPoint",
    3265: "FiberInUseQuestion",
    3294: "FilePrintItem",
    3304: "MaxInputPower0dBm",
    3340: "FileNameSetup3340",
    3344: "WarmingUpLabel",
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
    3588: "PrintInColor",
    3589: "PrintInBlackWhite",
    3592: "ReportSelectGuide",
    3593: "PrintSelectGuide",
    3594: "PdfFolderGuide",
    3595: "ProbeImageGuide",
    3605: "DbPerKm",
    3661: "PortuguesBr",
    3691: "RouteSelectGuide",
    3692: "RouteDescription",
    3699: "TenCores",
    3703: "IndividualSettingsQuestion",
    3706: "ReanalyzeAllQuestion",
    3707: "InvalidateResultsQuestion",
    3742: "StopMeasurementGuide",
    3799: "ReportItem",
    3800: "FileReport3800",
    3815: "PowerChecker3815",
    3828: "DisplayItemSetupTitle",
    3836: "DbPerKmSection1",
    3838: "DbPerKmSection2",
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
    3967: "FgmFiles",
    3973: "MarkerLoss",
    3976: "LossSection1",
    3977: "LossSection2",
    3996: "EventNoIcon",
    3997: "DistanceIcon",
    3998: "SpliceLossIcon",
    3999: "ReturnLossIcon",
    4000: "CumulLossIcon",
    4001: "DbPerKmIcon",
    4002: "EventTypeIcon",
    4003: "SectionIorIcon",
    4019: "SectionIcon",
    4023: "SeriesPoint1",
    4024: "SeriesPoint2",
    4025: "SeriesPoint3",
    4026: "SeriesPoint4",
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
    4110: "Distance10mPerDiv",
    4111: "Distance20mPerDiv",
    4112: "Distance50mPerDiv",
    4113: "Distance100mPerDiv",
    4114: "Distance200mPerDiv",
    4115: "Distance500mPerDiv",
    4116: "Distance1kmPerDiv",
    4117: "Distance2kmPerDiv",
    4118: "Distance5kmPerDiv",
    4119: "Distance10kmPerDiv",
    4120: "Distance20kmPerDiv",
    4121: "Distance30kmPerDiv",
    4122: "Distance40kmPerDiv",
    4131: "RangeChangeGuide",
    4133: "MeasRangeGuide",
    4139: "ScaleGuide",
    4143: "LocalGuide",
    4149: "Modulation2Hz",
    4151: "SureToMeasure",
    4154: "Number0",
    4155: "Distance1mPerDiv",
    4156: "Distance2mPerDiv",
    4157: "Distance5mPerDiv",
    4158: "Distance60kmPerDiv",
    4159: "EventTypeGlyph1",
    4160: "EventTypeGlyph2",
    4161: "EventTypeGlyph3",
    4162: "EventTypeGlyph4",
    4163: "EventTypeGlyph5",
    4312: "SimpleMeasurementNote",
    4313: "SimpleAnalysisNote",
    4328: "MeasSetupScreen",
    4329: "AnalysisSetupScreen",
    4330: "OtdrSetupScreen",
    4331: "SystemSetupScreen",
    4339: "AnalysisPreset1",
    4340: "AnalysisPreset2",
    4341: "AnalysisPreset3",
    4343: "PonNone",
    4344: "PonNumber1",
    4345: "PonNumber2",
    4515: "UnitOrigin",
    4594: "LeaveFibrographQuestion",
    4606: "FiberEndNote",
    4609: "PonNumber16",
    4610: "PonNumber32",
    4611: "PonNumber64",
    4612: "PonNumber128",
    4706: "CursorCross",
    4707: "CursorLine",
    4712: "Decimals1",
    4713: "Decimals2",
    4714: "Decimals3",
    4715: "Decimals4",
    4716: "Decimals5",
    4725: "Pulse1ns",
    4727: "LossBetweenSAndE",
    4731: "EventFixMode1Note",
    4732: "EventFixMode2Note",
    4738: "MoreEllipsis",
    4744: "MarkerC",
    4752: "SetByMarker",
    4771: "PresetLabel1",
    4772: "PresetLabel2",
    4773: "ScheduleGuide",
    4779: "Preset3",
    4780: "Preset4",
    4783: "DisplayItemTitle",
    4786: "StartScheduleNote",
    4788: "StopScheduleQuestion",
    4789: "SetMarkersGuide",
    4790: "ScheduleMeasurementTitle",
    4797: "DistanceOriginGuide",
    4798: "PointMarkerGuide",
    4799: "ApproxGuide",
    4907: "Pon1310nmData",
    4908: "Pon1490nmData",
    4909: "Pon1550nmVideo",
    4911: "TapeCount",
    4912: "DataInitializeNote",
    4913: "PowerMeterSimple",
    4914: "PowerMeterDetail",
    4916: "Number1",
    4917: "Number10",
    4918: "Number50",
    4919: "Number100",
    4920: "Interval500ms",
    4921: "Interval1s",
    4922: "Interval2s",
    4923: "Interval5s",
    4924: "Interval10s",
    4943: "No1To3",
    4957: "Number2",
    4958: "Number3",
    4959: "Number4",
    4960: "Number5",
    4961: "Number6",
    4962: "Number7",
    4963: "Number8",
    4964: "Number9",
    4965: "Number11",
    4966: "Number12",
    4967: "Number13",
    4968: "Number14",
    4969: "Number15",
    4983: "LogResultGuide",
    4992: "SameConditionsGuide",
    4993: "AdvancedAnalysisLabel",
    5004: "Interval100ms",
    5105: "FileNameUserDefine",
    5107: "FiberTypeG652",
    5108: "FiberTypeG653",
    5109: "FiberTypeG654",
    5110: "FiberTypeG655",
    5111: "FiberTypeG656",
    5112: "FiberTypeG657",
    5113: "FiberTypeG651",
    5114: "SeparatorNone",
    5115: "SeparatorUnderscore",
    5116: "SeparatorTilde",
    5117: "SeparatorCaret",
    5118: "PointFourth",
    5119: "PointFifth",
    5120: "PointSixth",
    5121: "PointSeventh",
    5122: "PointEighth",
    5123: "PointNinth",
    5124: "PointTenth",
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
    5517: "StartTopMenu",
    5518: "StartLastFunction",
    5519: "ScreenColor1",
    5520: "ScreenColor2",
    5521: "ScreenBlackWhite",
    5526: "UtilKeyPowerMeter",
    5527: "UtilKeyPowerChecker",
    5528: "UtilKeyLightSource",
    5529: "UtilKeyVls",
    5531: "UtilKeyFileNameSetup",
    5532: "UsbStorage",
    5533: "UsbControlIo",
    5537: "ListModeDefault",
    5538: "ListModeFileList",
    5540: "DateYmdHms",
    5541: "DateYmdHm",
    5542: "DateShortYmdHm",
    5543: "DateMdHm",
    5544: "TimeHm",
    5545: "FileSortBy",
    5546: "FileSortOrder",
    5547: "SortAToZ",
    5548: "SortZToA",
    5556: "DateDmyHm",
    5557: "DateYMonDHm",
    5563: "BrightnessPowerSave",
    5564: "AutoOff1min",
    5565: "AutoOff5min",
    5566: "AutoOff10min",
    5567: "AutoOff30min",
    5570: "ScheduleMeasurementKey",
    5571: "MeasSetupKey",
    5572: "AnalysisSetupKey",
    5573: "OtdrSetupKey",
    5601: "FactorySetupButton",
    5602: "FactoryAllButton",
    5603: "FactoryDefaultTitle",
    5605: "FactoryResetNote",
    5614: "FirmwareUpgradeWarning",
    5615: "UpnpPortForwarding",
    5619: "RefreshScreenButton",
    5620: "AdminAuthorityNote",
    5625: "ChangeUserPin",
    5900: "ReturnLossReferenceGuide",
    5901: "TwoPointLossGuide",
    5902: "TwoPointMarkersPicture",
    5903: "FourPointMarkersPicture",
    5904: "FivePointMarkersPicture",
    5905: "SixPointMarkersPicture",
    5906: "MultiTracePicture",
    5907: "TwoWayTracePicture",
    5908: "DiffTracePicture",
    5909: "SectionAnalysisPicture",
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
