#pragma once
// The static objects of the keyboard screens: the keyboard window, the four
// shared text fields and the two editing boxes, the key icons of the eight
// pages, the eight full keyboards, the two conversion candidate lists, the
// input history and user dictionary lists, and the one soft-key cluster
// descriptor and sub-view switch that every keyboard cluster uses. Built once
// in order at start-up and kept for the whole process. Menu task only.

#include "widgets/controls/ControlCluster.h"

class TFullKeyboard;
class THistoryRotaryRB;
class TTouchNominateRotaryRB;
class TWindow;

// Keyboard codes of the sub-view switch: 2 x language group + native flag.
inline constexpr int32_t kKanaKeyboardCode = 1;
inline constexpr int32_t kHangulKeyboardCode = 3;
inline constexpr int32_t kPinyinKeyboardCode = 5;
inline constexpr int32_t kCyrillicKeyboardCode = 7;

// Builds the objects (once; later calls do nothing) and installs the eight
// keyboards under their keyboard codes.
void BuildKeyboardScreens();

// What the screens need to make their keyboard clusters (built on the first
// call).
ClusterDescriptor* GetKeyboardClusterDescriptor();
const SubViewSwitch* GetKeyboardSubViews();
TWindow& GetKeyboardWindow();
THistoryRotaryRB& GetInputHistoryList();
THistoryRotaryRB& GetUserDictionaryList();
TTouchNominateRotaryRB& GetKanaCandidateList();
TTouchNominateRotaryRB& GetPinyinCandidateList();
