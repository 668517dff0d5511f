// Seat names; the warlord and normal tables are catalogue texts, the CPU table is not.
#include "playingcards/Const/PlayerNames.hpp"

#include "common/gettext/GetText.hpp"

namespace talvane {

// Keeps one shared set of name tables and looks up a seat's name by id in the table last chosen.
// The texts are stored once, when i() is first called; setType() then changes just the index that
// getName() reads.
PlayerNames& PlayerNames::i() {
    static PlayerNames names;
    return names;
}

PlayerNames::PlayerNames() {
    mTables[TYPE_SENGOKU] = {_("You"),  _("信長"), _("秀吉"), _("家康"), _("信玄"),
                             _("謙信"), _("政宗"), _("元就"), _("幸村"), _("義元")};
    mTables[TYPE_NORMAL] = {_("You"),  _("たろう"), _("めぐみ"), _("つよし"), _("ひとみ"),
                            _("けんじ"), _("りえこ"), _("レン"),   _("ゆき"),   _("ケン")};
    mTables[TYPE_CPU] = {"You", "CPU1", "CPU2", "CPU3", "CPU4", "CPU5", "CPU6", "CPU7", "CPU8", "CPU9"};
}

void PlayerNames::setType(int32_t type) {
    // An unknown type falls back to the normal table, so mType stays a valid index into mTables.
    mType = (type == TYPE_SENGOKU || type == TYPE_CPU) ? type : TYPE_NORMAL;
}

const std::string& PlayerNames::getName(int32_t id) const {
    // Static, so the returned reference outlives the call.
    static const std::string empty;
    if (id < 0 || static_cast<size_t>(id) >= NAME_NUM) return empty;
    return mTables[static_cast<size_t>(mType)][static_cast<size_t>(id)];
}

}  // namespace talvane
