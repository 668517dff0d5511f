// The record of one game's moments as a player reads them: each seat's play, pass (with its count),
// Joker exchange, finish and place, and each tunnel that opened. Entries are kept as facts (seat ids, card
// strings, counts), so the lines are worded in the language in force when they are read. The record is
// kept in its own store, so a game put back after a restart still shows what happened before.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

namespace talvane {

class TurnLog {
  public:
    // The store the record is written to after every change.
    static inline const std::string STORE = "TurnLog";

    enum class Kind {
        Play,           // seat played cards
        Pass,           // seat passed: count of passes so far, limit (-1: none)
        JokerExchange,  // seat's card (cards[0]) was put out in place of other's Joker
        JokerTaken,     // seat took the Joker into its hand
        JokerOut,       // seat left the Joker; it is out of play (count: the rule "JkReType" then)
        Finish,         // seat finished: rank text
        Out,            // seat is out: rank text, reasons in cards (the engine's forbidden-finish kinds)
        Tunnel,         // the suit of cards[0] ("S01" or "S13": the end it may now be played from) opened,
                        // count: the rule "tType" then
        Start,          // the 7s are laid; seat plays first
    };

    struct Entry {
        Kind kind = Kind::Play;
        int seat = -1;
        int other = -1;
        std::vector<std::string> cards;
        int count = 0;
        int limit = -1;
        std::string rank;
    };

    static Entry entry(Kind kind, int seat, int other = -1, std::vector<std::string> cards = {},
                       int count = 0, int limit = -1, std::string rank = {}) {
        return Entry{kind, seat, other, std::move(cards), count, limit, std::move(rank)};
    }

    // A seat's name by its id (the table's seat names).
    using NameOf = std::function<std::string(int seat)>;

    // Empties the record (and its store).
    void clear();
    // Appends `entry` and writes the record.
    void add(Entry entry);
    // Oldest first.
    const std::vector<Entry>& entries() const { return mEntries; }
    // Each entry as one line, newest first.
    std::vector<std::string> lines(const NameOf& nameOf) const;
    // Reads the record back from its store; false (and the record empty) when the store holds none.
    bool restore();

    // One entry as the player reads it, in the current language.
    static std::string text(const Entry& entry, const NameOf& nameOf);
    // A card as a player names it: "♠6", "♥A", "♦10"; a Joker standing for a card "Joker (♦6)" / "ジョーカー
    // (♦6)"; a plain Joker "Joker" / "ジョーカー". "" for what is not a card.
    static std::string cardName(const std::string& cardStr);
    // The tunnel caption of a suit opened at `endCard`'s side ("S13": played down from the king next).
    // `tunnelRule` is the rule "tType": under 1 the suit goes on only from that end.
    static std::string tunnelText(const std::string& endCard, int tunnelRule);

    nlohmann::json toJson() const;
    bool fromJson(const nlohmann::json& json);

  private:
    void write() const;

    std::vector<Entry> mEntries;
};

}  // namespace talvane
