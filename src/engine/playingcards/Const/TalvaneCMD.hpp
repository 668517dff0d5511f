// Every command name the engine knows.
#pragma once

namespace talvane {

// Gives each command text a single spelling as a compile-time C string, without state or
// behaviour. The values are plain pointers, so compare them by content, through std::string or
// std::string_view, and not with == between two char pointers. Case matters in such a comparison.
class TalvaneCMD {
  public:
    static constexpr const char* RECV_INIT = "init";
    static constexpr const char* RECV_NEW_GAME = "new";
    static constexpr const char* RECV_RENEW_GAME = "renew";
    // Several texts begin with another one: "discard" starts "discard7" and "discard_jb", and "d"
    // starts them all. Match the whole text, never a prefix.
    static constexpr const char* RECV_DISCARD7 = "discard7";
    static constexpr const char* RECV_START = "start";
    static constexpr const char* RECV_DISCARD = "discard";
    static constexpr const char* RECV_DISCARD_SHORT = "d";
    static constexpr const char* RECV_DISCARD_JOKER_BEHAVE = "discard_jb";
    static constexpr const char* RECV_DISCARD_JOKER_RECIVE_ASK = "discard_jra";
    static constexpr const char* RECV_GAME_SKIP = "gSkip";
    static constexpr const char* RECV_END = "end";
    static constexpr const char* RECV_SAVE = "save";
    static constexpr const char* RECV_LOAD = "load";
    static constexpr const char* CAN_EXECUTE = "cE";
    static constexpr const char* CAN_SELECT = "cS";
    static constexpr const char* CAN_PASS = "cP";
    // One letter pair away from GET_SCORE: "gSc" and "getSc" are separate commands.
    static constexpr const char* GET_SELECTABLE_CARDS = "gSc";
    static constexpr const char* GET_NEXT_PLAYER_RANK = "gNPR";
    static constexpr const char* GET_PLAYERS_INFO = "gpi";
    static constexpr const char* SORT_SELECTED_CARDS_BY_DISCARD_SUIT = "sDs";
    static constexpr const char* GET_CARD_SUITS_ORDERS = "gcso";
    static constexpr const char* GET_HINT = "hint";
    static constexpr const char* GET_UNPLAYABLE_REASON = "gUr";
    static constexpr const char* PRINT = "print";
    static constexpr const char* PRINT_TE = "te";
    static constexpr const char* PRINT_RECREATE_TE = "rte";
    // Rules, settings and scores share the verbs get, set, reset and list and differ in the ending
    // R, S or Sc. "getS" is a prefix of "getSc", so here too the full text decides.
    static constexpr const char* GET_RULE = "getR";
    static constexpr const char* SET_RULE = "setR";
    static constexpr const char* RESET_RULE = "resetR";
    static constexpr const char* LIST_RULE = "listR";
    static constexpr const char* GET_SETTING = "getS";
    static constexpr const char* SET_SETTING = "setS";
    static constexpr const char* RESET_SETTING = "resetS";
    static constexpr const char* LIST_SETTING = "listS";
    static constexpr const char* GET_SCORE = "getSc";
    static constexpr const char* SET_SCORE = "setSc";
    static constexpr const char* RESET_SCORE = "resetSc";
    static constexpr const char* LIST_SCORE = "listSc";
    static constexpr const char* SEND_TURN = "turn";
    static constexpr const char* ERROR = "error";
    static constexpr const char* MESSAGE = "message";
    static constexpr const char* JSON = "json";
};

}  // namespace talvane
