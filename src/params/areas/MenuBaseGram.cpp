/*
 * Serves numbered requests for the Menu area from one shared block of 16-bit words. Dispatch
 * selects a case by function number and routes the request to a virtual get, set or run method, so
 * a derived kind changes an answer by overriding that method while the number table stays as it
 * is. The methods here read or store a word of the block, answer a fixed value, or do nothing and
 * report success. One answer depends on another word: the menu function decides what function 141
 * reads. RegisterMenuBaseGram supplies the maker functions, and GetMenuGram gives callers typed
 * access to the gram of a container.
 */
#include "params/areas/MenuBaseGram.h"

#include "params/Gram.h"
#include "params/GramDispatchRows.h"
#include "params/areas/MenuRomGram.h"

using namespace gram_rows;

namespace {

using M = CMenuBaseGram;

// The Menu area answers an unknown function, and refuses an index outside
// its table, with 1.
constexpr int32_t kMenuRefused = GetGramAreaInfo(kAreaMenu).unknownFunctionResult;

} // namespace

// The downcast is not checked at run time, so whatever is registered under kAreaMenu must be a
// CMenuBaseGram or derive from it. A null result of GetAreaGram would pass through the cast as
// null.
CMenuBaseGram* CGram::GetMenuGram() const
{
    return static_cast<CMenuBaseGram*>(GetAreaGram(kAreaMenu));
}

void RegisterMenuBaseGram()
{
    RegisterGramForEveryKind(kAreaMenu, &MakeGram<CMenuBaseGram>);
    // This registration comes second so that it replaces the general one for the Rom kind. In the
    // reverse order the call for every kind would put the base gram back, and the factory
    // container would lose its own gram.
    RegisterGramKind(kAreaMenu, GramKind::Rom, &MakeGram<CMenuRomGram>);
}

// The call is virtual, so a derived kind that overrides RestoreSettings also changes what
// SetDefaults does. The result code is dropped, because this method has no way to return it.
void CMenuBaseGram::SetDefaults()
{
    RestoreSettings();
}

// Routes one request by its function number and returns the result code of the row. The request
// must not be null, since it is dereferenced at once. The rows pass member pointers to virtual
// methods, and a call through such a pointer still reaches the override of the actual object, so
// derived kinds need no table of their own.
int32_t CMenuBaseGram::Dispatch(GramFunctionRequest* request)
{
    GramFunctionRequest& r = *request;
    switch (r.Function16()) {
    case 0: return Run(r, *this, &M::RunFunction0);
    // In each SetGet16 row the setter stands before the getter.
    case 1: return SetGet16(r, *this, &M::SetRemoteMode, &M::GetRemoteMode);
    // Despite its name, RunFunction2 takes a 16-bit argument, so it goes through the set row,
    // which has a value to hand over. Functions 18, 19, 20 and 57 are routed the same way.
    case 2: return Set16(r, *this, &M::RunFunction2);
    // Written out by hand because RunFunction3 needs the pointer to the value and not a 16-bit
    // word. Its own result goes back to the caller; a request that is neither a set nor a run
    // calls nothing and still gets kGramDone.
    case 3:
        if (IsSetOrRun(r)) {
            return RunFunction3(r.GetValuePointer());
        }
        return kGramDone;
    // RunFunction4 returns void, so unlike function 3 it cannot report a failure: the caller gets
    // kGramDone whether or not the operation ran.
    case 4:
        if (IsSetOrRun(r)) {
            RunFunction4();
        }
        return kGramDone;
    case 5: return Run(r, *this, &M::RunFunction5);
    case 6: return Run(r, *this, &M::RunFunction6);
    case 7: return Run(r, *this, &M::RunFunction7);
    case 8: return Run(r, *this, &M::RunFunction8);
    case 9: return Run(r, *this, &M::RunFunction9);
    case 10: return Run(r, *this, &M::RunFunction10);
    case 11: return Run(r, *this, &M::RunFunction11);
    case 12: return Run(r, *this, &M::RunFunction12);
    case 14: return Run(r, *this, &M::RunFunction14);
    case 15: return Run(r, *this, &M::RunFunction15);
    case 16: return Run(r, *this, &M::RunFunction16);
    case 17: return Run(r, *this, &M::RunFunction17);
    case 18: return Set16(r, *this, &M::RunFunction18);
    case 19: return Set16(r, *this, &M::RunFunction19);
    case 20: return Set16(r, *this, &M::RunFunction20);
    // A set here also affects function 141, whose get looks at the menu function first.
    case 21: return SetGet16(r, *this, &M::SetMenuFunction, &M::GetMenuFunction);
    case 23: return Run(r, *this, &M::RunFunction23);
    case 24: return Run(r, *this, &M::RunFunction24);
    case 25: return SetGet16(r, *this, &M::SetFunction25, &M::GetFunction25);
    case 26: return SetGet16(r, *this, &M::SetFunction26, &M::GetFunction26);
    case 27: return SetGet16(r, *this, &M::SetFunction27, &M::GetFunction27);
    case 28: return SetGet16(r, *this, &M::SetMarkerMode, &M::GetMarkerMode);
    case 29: return SetGet16(r, *this, &M::SetFunction29, &M::GetFunction29);
    case 30: return SetGet16(r, *this, &M::SetFunction30, &M::GetFunction30);
    case 31: return SetGet16(r, *this, &M::SetFunction31, &M::GetFunction31);
    case 32: return SetGet16(r, *this, &M::SetFunction32, &M::GetFunction32);
    case 33: return SetGet16(r, *this, &M::SetFunction33, &M::GetFunction33);
    case 34: return SetGet16(r, *this, &M::SetFunction34, &M::GetFunction34);
    case 35: return Run(r, *this, &M::RunFunction35);
    case 36: return Run(r, *this, &M::RunFunction36);
    case 37: return Run(r, *this, &M::RunFunction37);
    case 38: return Run(r, *this, &M::RunFunction38);
    case 39: return Run(r, *this, &M::RunFunction39);
    case 40: return SetGet16(r, *this, &M::SetFunction40, &M::GetFunction40);
    case 41: return SetGet16(r, *this, &M::SetFunction41, &M::GetFunction41);
    case 42: return Run(r, *this, &M::RunFunction42);
    case 45: return SetGet16(r, *this, &M::SetFunction45, &M::GetFunction45);
    // The index is tested before the kind of request is looked at, so gets and sets are refused
    // alike. With a count of 5, index 4 reaches the table and index 5 returns kMenuRefused. A get
    // through this path therefore reports a bad index, which a direct call of GetFunction47 cannot
    // do.
    case 47:
        if (r.Index16() >= kMenuTable47Count) {
            return kMenuRefused;
        }
        return SetGetIndexed16(r, *this, &M::SetFunction47, &M::GetFunction47);
    case 48: return SetGet16(r, *this, &M::SetFunction48, &M::GetFunction48);
    case 49: return SetGet16(r, *this, &M::SetFunction49, &M::GetFunction49);
    case 50: return SetGet16(r, *this, &M::SetFunction50, &M::GetFunction50);
    case 51: return SetGet16(r, *this, &M::SetFunction51, &M::GetFunction51);
    case 52: return SetGet16(r, *this, &M::SetFunction52, &M::GetFunction52);
    case 53: return SetGet16(r, *this, &M::SetFunction53, &M::GetFunction53);
    case 54: return SetGet16(r, *this, &M::SetFunction54, &M::GetFunction54);
    case 55: return SetGet16(r, *this, &M::SetFunction55, &M::GetFunction55);
    case 56: return Run(r, *this, &M::RunFunction56);
    case 57: return Set16(r, *this, &M::RunFunction57);
    // From 60 to 118 the rows name only a getter, so there is no method here through which a
    // request could change these answers.
    case 60: return Get16(r, *this, &M::GetFunction60);
    case 61: return Get16(r, *this, &M::GetFunction61);
    case 62: return Get16(r, *this, &M::GetFunction62);
    case 63: return Get16(r, *this, &M::GetFunction63);
    case 64: return Get16(r, *this, &M::GetFunction64);
    case 65: return Get16(r, *this, &M::GetFunction65);
    case 66: return Get16(r, *this, &M::GetFunction66);
    case 67: return Get16(r, *this, &M::GetFunction67);
    case 68: return Get16(r, *this, &M::GetFunction68);
    case 69: return Get16(r, *this, &M::GetFunction69);
    case 70: return Get16(r, *this, &M::GetFunction70);
    case 71: return Get16(r, *this, &M::GetFunction71);
    case 72: return Get16(r, *this, &M::GetFunction72);
    case 73: return Get16(r, *this, &M::GetFunction73);
    case 74: return Get16(r, *this, &M::GetFunction74);
    case 75: return Get16(r, *this, &M::GetFunction75);
    case 76: return Get16(r, *this, &M::GetFunction76);
    case 77: return Get16(r, *this, &M::GetFunction77);
    case 78: return Get16(r, *this, &M::GetFunction78);
    case 79: return Get16(r, *this, &M::GetFunction79);
    case 80: return Get16(r, *this, &M::GetFunction80);
    case 81: return Get16(r, *this, &M::GetFunction81);
    case 82: return Get16(r, *this, &M::GetFunction82);
    case 83: return Get16(r, *this, &M::GetFunction83);
    case 84: return Get16(r, *this, &M::GetFunction84);
    case 85: return Get16(r, *this, &M::GetFunction85);
    case 86: return Get16(r, *this, &M::GetFunction86);
    case 87: return Get16(r, *this, &M::GetFunction87);
    case 88: return Get16(r, *this, &M::GetFunction88);
    case 89: return Get16(r, *this, &M::GetFunction89);
    case 90: return Get16(r, *this, &M::GetFunction90);
    case 91: return Get16(r, *this, &M::GetFunction91);
    case 92: return Get16(r, *this, &M::GetFunction92);
    case 93: return Get16(r, *this, &M::GetFunction93);
    case 94: return Get16(r, *this, &M::GetFunction94);
    case 95: return Get16(r, *this, &M::GetFunction95);
    case 96: return Get16(r, *this, &M::GetFunction96);
    case 97: return Get16(r, *this, &M::GetFunction97);
    case 98: return Get16(r, *this, &M::GetFunction98);
    case 99: return Get16(r, *this, &M::GetFunction99);
    case 100: return Get16(r, *this, &M::GetFunction100);
    case 101: return Get16(r, *this, &M::GetFunction101);
    case 102: return Get16(r, *this, &M::GetFunction102);
    case 103: return Get16(r, *this, &M::GetFunction103);
    case 104: return Get16(r, *this, &M::GetFunction104);
    case 105: return Get16(r, *this, &M::GetFunction105);
    case 106: return Get16(r, *this, &M::GetFunction106);
    case 107: return Get16(r, *this, &M::GetFunction107);
    case 108: return Get16(r, *this, &M::GetFunction108);
    case 109: return Get16(r, *this, &M::GetFunction109);
    case 110: return Get16(r, *this, &M::GetFunction110);
    case 111: return Get16(r, *this, &M::GetFunction111);
    case 112: return Get16(r, *this, &M::GetFunction112);
    case 113: return Get16(r, *this, &M::GetFunction113);
    case 114: return Get16(r, *this, &M::GetFunction114);
    case 115: return Get16(r, *this, &M::GetFunction115);
    case 116: return Get16(r, *this, &M::GetFunction116);
    case 117: return Get16(r, *this, &M::GetFunction117);
    case 118: return Get16(r, *this, &M::GetFunction118);
    case 120: return Run(r, *this, &M::RunFunction120);
    case 121: return SetGet16(r, *this, &M::SetFunction121, &M::GetFunction121);
    // The getter fills memory through the value pointer and returns nothing, so the row is written
    // out. Only a plain get reaches it; other requests get kGramDone with the memory untouched.
    case 122:
        if (IsPlainGet(r)) {
            GetFunction122(r.GetValuePointer());
        }
        return kGramDone;
    case 123: return Get16(r, *this, &M::GetFunction123);
    case 124: return Get16(r, *this, &M::GetFunction124);
    case 125: return Run(r, *this, &M::RunFunction125);
    case 126: return Get16(r, *this, &M::GetFunction126);
    case 127: return Get16(r, *this, &M::GetFunction127);
    case 128: return Get16(r, *this, &M::GetFunction128);
    case 129: return Get16(r, *this, &M::GetFunction129);
    case 130: return Get16(r, *this, &M::GetFunction130);
    case 131: return Get16(r, *this, &M::GetFunction131);
    case 132: return SetGet16(r, *this, &M::SetFunction132, &M::GetFunction132);
    case 133: return Get16(r, *this, &M::GetFunction133);
    case 134: return Get16(r, *this, &M::GetFunction134);
    case 135: return Get16(r, *this, &M::GetFunction135);
    case 136: return Get16(r, *this, &M::GetFunction136);
    // The getter takes an index, which the Get16 rows do not pass, so the value is stored into the
    // request by hand. Unlike function 47 there is no range test here: an override of
    // GetFunction139 receives the index as it came and has to limit it before using it on a table.
    case 139:
        if (IsPlainGet(r)) {
            r.SetValue16(GetFunction139(r.Index16()));
        }
        return kGramDone;
    case 140: return Get16(r, *this, &M::GetFunction140);
    case 141: return SetGet16(r, *this, &M::SetFunction141, &M::GetFunction141);
    case 142: return Get16(r, *this, &M::GetFunction142);
    case 143: return Get16(r, *this, &M::GetFunction143);
    case 144: return Get16(r, *this, &M::GetFunction144);
    case 145: return Get16(r, *this, &M::GetFunction145);
    case 146: return Get16(r, *this, &M::GetFunction146);
    case 147: return Get16(r, *this, &M::GetFunction147);
    // Besides numbers above 147, this catches the gaps in the table: 13, 22, 43, 44, 46, 58, 59,
    // 119, 137 and 138. A new case must take one of these or a higher number, since duplicate case
    // labels do not compile.
    default: return kMenuRefused;
    }
}

// The index is tested again although Dispatch has done so, because this is a public method that
// can be called directly. The 0 for a bad index cannot be told from a stored 0, so a direct caller
// has to know the range beforehand.
uint16_t CMenuBaseGram::GetFunction47(uint16_t index)
{
    return index < kMenuTable47Count ? Data().MenuTable47[index] : 0;
}

// The refusal keeps an index of 5 or more from writing past the table into the file-list words
// that follow it in the block. Index 5, for example, would land on FileListDispType.
int32_t CMenuBaseGram::SetFunction47(uint16_t index, uint16_t value)
{
    return index < kMenuTable47Count ? Store(Data().MenuTable47[index], value) : kMenuRefused;
}

// The fixed 2 hides the stored mode without changing it. With EventFixMode 1 and menu function 7
// this reads 2; once the menu function becomes 3 it reads 1 again. The menu function is taken
// through its virtual getter and not from the block, so an override of GetMenuFunction also
// decides this answer.
uint16_t CMenuBaseGram::GetFunction141()
{
    return GetMenuFunction() == kMenuFunctionMultiFiber ? 2 : Data().EventFixMode;
}

// From here on the definitions follow the order of the class declaration, not the function
// numbers. The virtual slots are fixed by the declarations, so moving a body in this file changes
// nothing, while moving a declaration does.
int32_t CMenuBaseGram::RestoreSettings() { return kGramDone; }
// Like the other empty runs below, this reports success without doing any work. A caller cannot
// tell from kGramDone alone whether the kind in use really carries the operation out.
int32_t CMenuBaseGram::RunFunction0() { return kGramDone; }
void CMenuBaseGram::RunFunction4() {}
int32_t CMenuBaseGram::RunFunction2(uint16_t) { return kGramDone; }
// The pointer is not dereferenced here. An override that reads through it depends on what the
// request supplied, since Dispatch hands over GetValuePointer without testing it.
int32_t CMenuBaseGram::RunFunction3(const void*) { return kGramDone; }
uint16_t CMenuBaseGram::GetMenuFunction() { return Data().MenuFunction; }
// Any 16-bit value is accepted, with no test against the known menu functions. Storing 7 makes
// function 141 read 2 from the next get on.
int32_t CMenuBaseGram::SetMenuFunction(uint16_t value) { return Store(Data().MenuFunction, value); }
uint16_t CMenuBaseGram::GetFunction132() { return Data().MenuValue132; }
int32_t CMenuBaseGram::SetFunction132(uint16_t value) { return Store(Data().MenuValue132, value); }
uint16_t CMenuBaseGram::GetFunction25() { return Data().SetupPage; }
// The page is stored without a limit, so code that uses it to pick a page has to handle a number
// outside its own range.
int32_t CMenuBaseGram::SetFunction25(uint16_t value) { return Store(Data().SetupPage, value); }
uint16_t CMenuBaseGram::GetFunction27() { return Data().MenuValue27; }
int32_t CMenuBaseGram::SetFunction27(uint16_t value) { return Store(Data().MenuValue27, value); }
uint16_t CMenuBaseGram::GetFunction26() { return Data().MenuValue26; }
int32_t CMenuBaseGram::SetFunction26(uint16_t value) { return Store(Data().MenuValue26, value); }
// The value is kept as given and not reduced to 0 or 1: a set of 2 reads back as 2, so a
// comparison with 1 and a test for nonzero can disagree.
int32_t CMenuBaseGram::SetRemoteMode(uint16_t value) { return Store(Data().RemoteMode, value); }
uint16_t CMenuBaseGram::GetRemoteMode() { return Data().RemoteMode; }
uint16_t CMenuBaseGram::GetMarkerMode() { return 0; }
// The value is dropped although the set reports success: after a set of 1 the next get still
// answers 0. A kind that keeps a marker mode must override both methods, or the pair will not
// agree.
int32_t CMenuBaseGram::SetMarkerMode(uint16_t) { return kGramDone; }
uint16_t CMenuBaseGram::GetFunction29() { return Data().OtdrView; }
int32_t CMenuBaseGram::SetFunction29(uint16_t value) { return Store(Data().OtdrView, value); }
uint16_t CMenuBaseGram::GetFunction31() { return Data().ListScreen; }
int32_t CMenuBaseGram::SetFunction31(uint16_t value) { return Store(Data().ListScreen, value); }
uint16_t CMenuBaseGram::GetFunction30() { return Data().RotaryKnobTarget; }
// Values other than the two known targets are stored too, so a reader should not assume that
// anything but 0 means 1.
int32_t CMenuBaseGram::SetFunction30(uint16_t value) { return Store(Data().RotaryKnobTarget, value); }
// The 14 in this name is not a function number that leads here: request 14 goes to RunFunction14.
// Dispatch has no row for this word, so it is read and written only by direct calls.
uint16_t CMenuBaseGram::GetMenuValue14() { return Data().MenuValue14; }
int32_t CMenuBaseGram::SetMenuValue14(uint16_t value) { return Store(Data().MenuValue14, value); }
uint16_t CMenuBaseGram::GetFunction32() { return Data().MenuValue32; }
int32_t CMenuBaseGram::SetFunction32(uint16_t value) { return Store(Data().MenuValue32, value); }
uint16_t CMenuBaseGram::GetFunction33() { return Data().MenuValue33; }
int32_t CMenuBaseGram::SetFunction33(uint16_t value) { return Store(Data().MenuValue33, value); }
uint16_t CMenuBaseGram::GetFunction34() { return Data().MenuValue34; }
int32_t CMenuBaseGram::SetFunction34(uint16_t value) { return Store(Data().MenuValue34, value); }
uint16_t CMenuBaseGram::GetFunction41() { return Data().MenuValue41; }
int32_t CMenuBaseGram::SetFunction41(uint16_t value) { return Store(Data().MenuValue41, value); }
uint16_t CMenuBaseGram::GetFunction40() { return Data().PageNumber; }
// No upper limit is applied, even though the view has six pages: a set of 9 is stored and read
// back as 9.
int32_t CMenuBaseGram::SetFunction40(uint16_t value) { return Store(Data().PageNumber, value); }
int32_t CMenuBaseGram::RunFunction23() { return kGramDone; }
int32_t CMenuBaseGram::RunFunction24() { return kGramDone; }
int32_t CMenuBaseGram::RunFunction42() { return kGramDone; }
// This only records the flag. Setting it to 1 starts no analysis by itself; the code that changes
// an analysis setting has to read the flag.
int32_t CMenuBaseGram::SetFunction121(uint16_t value) { return Store(Data().ReanalysisEnabled, value); }
uint16_t CMenuBaseGram::GetFunction121() { return Data().ReanalysisEnabled; }
// Leaves the target memory as it was, while the dispatch row still answers kGramDone. A caller
// that reads the memory afterwards should fill it with a known value first.
void CMenuBaseGram::GetFunction122(void*) {}
int32_t CMenuBaseGram::RunFunction35() { return kGramDone; }
int32_t CMenuBaseGram::RunFunction36() { return kGramDone; }
int32_t CMenuBaseGram::RunFunction37() { return kGramDone; }
int32_t CMenuBaseGram::RunFunction38() { return kGramDone; }
int32_t CMenuBaseGram::RunFunction39() { return kGramDone; }
// The run methods from here to RunFunction125 stand in declaration order, which is why 7 and 8
// precede 6, and 12 precedes 11. The dispatch rows bind each number by name, so this order has no
// effect on routing.
int32_t CMenuBaseGram::RunFunction5() { return kGramDone; }
int32_t CMenuBaseGram::RunFunction7() { return kGramDone; }
int32_t CMenuBaseGram::RunFunction8() { return kGramDone; }
int32_t CMenuBaseGram::RunFunction6() { return kGramDone; }
int32_t CMenuBaseGram::RunFunction9() { return kGramDone; }
int32_t CMenuBaseGram::RunFunction10() { return kGramDone; }
int32_t CMenuBaseGram::RunFunction12() { return kGramDone; }
int32_t CMenuBaseGram::RunFunction11() { return kGramDone; }
int32_t CMenuBaseGram::RunFunction14() { return kGramDone; }
int32_t CMenuBaseGram::RunFunction15() { return kGramDone; }
int32_t CMenuBaseGram::RunFunction16() { return kGramDone; }
int32_t CMenuBaseGram::RunFunction17() { return kGramDone; }
int32_t CMenuBaseGram::RunFunction120() { return kGramDone; }
int32_t CMenuBaseGram::RunFunction125() { return kGramDone; }
// The argument arrives from the request but is ignored at this level, here and in the two runs
// that follow.
int32_t CMenuBaseGram::RunFunction18(uint16_t) { return kGramDone; }
int32_t CMenuBaseGram::RunFunction19(uint16_t) { return kGramDone; }
int32_t CMenuBaseGram::RunFunction20(uint16_t) { return kGramDone; }
// No dispatch row leads here, so a request cannot reach it. It still occupies a virtual slot:
// removing its declaration would shift the slots of the methods declared after it.
int32_t CMenuBaseGram::ReservedMenuOperation(uint16_t) { return kGramDone; }
uint16_t CMenuBaseGram::GetFunction45() { return 0; }
// As with the marker mode, the value is lost, and an override has to cover the get and the set
// together.
int32_t CMenuBaseGram::SetFunction45(uint16_t) { return kGramDone; }
uint16_t CMenuBaseGram::GetFunction48() { return Data().FileListDispType; }
// The file-list sets from here to SetFunction54 change the word in the block and do not themselves
// write the configuration file. A kind that mirrors these words has to do so in its own overrides.
int32_t CMenuBaseGram::SetFunction48(uint16_t value) { return Store(Data().FileListDispType, value); }
uint16_t CMenuBaseGram::GetFunction49() { return Data().FileSizeVisible; }
int32_t CMenuBaseGram::SetFunction49(uint16_t value) { return Store(Data().FileSizeVisible, value); }
uint16_t CMenuBaseGram::GetFunction50() { return Data().FileDateVisible; }
int32_t CMenuBaseGram::SetFunction50(uint16_t value) { return Store(Data().FileDateVisible, value); }
uint16_t CMenuBaseGram::GetFunction51() { return Data().FileDateFormat; }
int32_t CMenuBaseGram::SetFunction51(uint16_t value) { return Store(Data().FileDateFormat, value); }
uint16_t CMenuBaseGram::GetFunction52() { return Data().FileSortKind; }
// Sort kind and sort direction are separate words, so a set of one leaves the other as it was.
// Changing both takes two requests, and a reader in between sees the new kind with the old
// direction.
int32_t CMenuBaseGram::SetFunction52(uint16_t value) { return Store(Data().FileSortKind, value); }
uint16_t CMenuBaseGram::GetFunction53() { return Data().FileSortDirection; }
int32_t CMenuBaseGram::SetFunction53(uint16_t value) { return Store(Data().FileSortDirection, value); }
uint16_t CMenuBaseGram::GetFunction54() { return Data().FileTreeView; }
int32_t CMenuBaseGram::SetFunction54(uint16_t value) { return Store(Data().FileTreeView, value); }
uint16_t CMenuBaseGram::GetFunction55() { return 0; }
// Accepts and drops the value, so the get above keeps answering 0 after any set.
int32_t CMenuBaseGram::SetFunction55(uint16_t) { return kGramDone; }
int32_t CMenuBaseGram::RunFunction56() { return kGramDone; }
int32_t CMenuBaseGram::RunFunction57(uint16_t) { return kGramDone; }
// The mode is stored even while the menu function is 7, but it cannot be read back then: after a
// set of 0 the get still answers 2. The stored 0 shows up once another menu function is selected.
int32_t CMenuBaseGram::SetFunction141(uint16_t value) { return Store(Data().EventFixMode, value); }
// Functions 60 to 62 answer 0 and look at no state. An override that computes the answer needs no
// change in the dispatch table.
uint16_t CMenuBaseGram::GetFunction60() { return 0; }
uint16_t CMenuBaseGram::GetFunction61() { return 0; }
uint16_t CMenuBaseGram::GetFunction62() { return 0; }
// From 63 to 118 each function answers 1 here, whatever the block holds. A kind that leaves one of
// these methods alone therefore reports 1 for it even when its own state would call for 0.
uint16_t CMenuBaseGram::GetFunction63() { return 1; }
uint16_t CMenuBaseGram::GetFunction64() { return 1; }
uint16_t CMenuBaseGram::GetFunction65() { return 1; }
uint16_t CMenuBaseGram::GetFunction66() { return 1; }
uint16_t CMenuBaseGram::GetFunction67() { return 1; }
uint16_t CMenuBaseGram::GetFunction68() { return 1; }
uint16_t CMenuBaseGram::GetFunction69() { return 1; }
uint16_t CMenuBaseGram::GetFunction70() { return 1; }
uint16_t CMenuBaseGram::GetFunction71() { return 1; }
uint16_t CMenuBaseGram::GetFunction72() { return 1; }
uint16_t CMenuBaseGram::GetFunction73() { return 1; }
uint16_t CMenuBaseGram::GetFunction75() { return 1; }
uint16_t CMenuBaseGram::GetFunction78() { return 1; }
uint16_t CMenuBaseGram::GetFunction74() { return 1; }
uint16_t CMenuBaseGram::GetFunction76() { return 1; }
uint16_t CMenuBaseGram::GetFunction77() { return 1; }
uint16_t CMenuBaseGram::GetFunction79() { return 1; }
uint16_t CMenuBaseGram::GetFunction80() { return 1; }
uint16_t CMenuBaseGram::GetFunction81() { return 1; }
uint16_t CMenuBaseGram::GetFunction82() { return 1; }
uint16_t CMenuBaseGram::GetFunction83() { return 1; }
uint16_t CMenuBaseGram::GetFunction84() { return 1; }
uint16_t CMenuBaseGram::GetFunction85() { return 1; }
uint16_t CMenuBaseGram::GetFunction86() { return 1; }
uint16_t CMenuBaseGram::GetFunction87() { return 1; }
uint16_t CMenuBaseGram::GetFunction88() { return 1; }
uint16_t CMenuBaseGram::GetFunction89() { return 1; }
uint16_t CMenuBaseGram::GetFunction90() { return 1; }
uint16_t CMenuBaseGram::GetFunction91() { return 1; }
uint16_t CMenuBaseGram::GetFunction92() { return 1; }
uint16_t CMenuBaseGram::GetFunction93() { return 1; }
uint16_t CMenuBaseGram::GetFunction94() { return 1; }
uint16_t CMenuBaseGram::GetFunction95() { return 1; }
uint16_t CMenuBaseGram::GetFunction101() { return 1; }
uint16_t CMenuBaseGram::GetFunction96() { return 1; }
uint16_t CMenuBaseGram::GetFunction97() { return 1; }
uint16_t CMenuBaseGram::GetFunction98() { return 1; }
uint16_t CMenuBaseGram::GetFunction99() { return 1; }
uint16_t CMenuBaseGram::GetFunction100() { return 1; }
uint16_t CMenuBaseGram::GetFunction102() { return 1; }
uint16_t CMenuBaseGram::GetFunction103() { return 1; }
uint16_t CMenuBaseGram::GetFunction104() { return 1; }
uint16_t CMenuBaseGram::GetFunction105() { return 1; }
uint16_t CMenuBaseGram::GetFunction106() { return 1; }
// The index is ignored, so each index gets the same 1, including one that an override would treat
// as out of range.
uint16_t CMenuBaseGram::GetFunction139(uint16_t) { return 1; }
uint16_t CMenuBaseGram::GetFunction107() { return 1; }
uint16_t CMenuBaseGram::GetFunction108() { return 1; }
uint16_t CMenuBaseGram::GetFunction109() { return 1; }
uint16_t CMenuBaseGram::GetFunction110() { return 1; }
uint16_t CMenuBaseGram::GetFunction111() { return 1; }
uint16_t CMenuBaseGram::GetFunction112() { return 1; }
uint16_t CMenuBaseGram::GetFunction113() { return 1; }
uint16_t CMenuBaseGram::GetFunction114() { return 1; }
uint16_t CMenuBaseGram::GetFunction115() { return 1; }
uint16_t CMenuBaseGram::GetFunction116() { return 1; }
uint16_t CMenuBaseGram::GetFunction117() { return 1; }
uint16_t CMenuBaseGram::GetFunction118() { return 1; }
uint16_t CMenuBaseGram::GetFunction123() { return 1; }
uint16_t CMenuBaseGram::GetFunction124() { return 1; }
// The fixed answer changes to 0 for functions 126 to 131 and 133 to 135. Function 132 lies between
// them in number but is a stored word with a set of its own.
uint16_t CMenuBaseGram::GetFunction126() { return 0; }
uint16_t CMenuBaseGram::GetFunction127() { return 0; }
uint16_t CMenuBaseGram::GetFunction128() { return 0; }
uint16_t CMenuBaseGram::GetFunction129() { return 0; }
uint16_t CMenuBaseGram::GetFunction130() { return 0; }
uint16_t CMenuBaseGram::GetFunction131() { return 0; }
uint16_t CMenuBaseGram::GetFunction133() { return 0; }
uint16_t CMenuBaseGram::GetFunction134() { return 0; }
uint16_t CMenuBaseGram::GetFunction135() { return 0; }
// Functions 136 and 140 answer 1, unlike their neighbours on either side, so a new predicate
// should not copy its default from the line next to it.
uint16_t CMenuBaseGram::GetFunction136() { return 1; }
uint16_t CMenuBaseGram::GetFunction140() { return 1; }
// Functions 142 to 147 all answer 0 here; 142 merely stands later because the class declares it
// there.
uint16_t CMenuBaseGram::GetFunction143() { return 0; }
uint16_t CMenuBaseGram::GetFunction144() { return 0; }
uint16_t CMenuBaseGram::GetFunction145() { return 0; }
uint16_t CMenuBaseGram::GetFunction146() { return 0; }
uint16_t CMenuBaseGram::GetFunction142() { return 0; }
uint16_t CMenuBaseGram::GetFunction147() { return 0; }
// The base gram consults no trace or wavelength list, so it reports single mode even when there is
// no trace at all. An override has to look at the list itself.
uint16_t CMenuBaseGram::IsFirstTraceSingleMode() { return 1; }
// The word has no function number and no dispatch row, so menu code reaches it by calling this
// pair on the gram from GetMenuGram. As part of the block, it is still copied and saved along with
// the other words.
uint16_t CMenuBaseGram::GetTouchRotaryCentring() { return Data().TouchRotaryCentring; }
int32_t CMenuBaseGram::SetTouchRotaryCentring(uint16_t value) { return Store(Data().TouchRotaryCentring, value); }
