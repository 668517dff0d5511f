// TurnLog: the entries, their wording, and the record in its store.
#include "game/view/infoView/TurnLog.hpp"

#include <array>
#include <nlohmann/json.hpp>

#include "common/gettext/GetText.hpp"
#include "common/gettext/TextFormat.hpp"
#include "game/view/CardString.hpp"
#include "playingcards/setting/Rule.hpp"
#include "storage/SharedObject.hpp"

namespace talvane {

namespace {

std::string joinedCards(const std::vector<std::string>& cards) {
    std::string out;
    for (const auto& c : cards) {
        if (c == "pass") continue;
        if (!out.empty()) out += ' ';
        out += TurnLog::cardName(c);
    }
    return out;
}

std::string passText(const TurnLog::Entry& e, const std::string& name) {
    if (e.limit < 0) return TextFormat::format(_("{0}がパス（{1}回目）"), {name, std::to_string(e.count)});
    return TextFormat::format(_("{0}がパス（{1}/{2}回）"),
                              {name, std::to_string(e.count), std::to_string(e.limit)});
}

std::string outText(const TurnLog::Entry& e, const std::string& name) {
    std::string why;
    for (const auto& kind : e.cards) {
        if (!why.empty()) why += _("、");
        why += _(kind);
    }
    return TextFormat::format(_("{0}は失格（{1}）：{2}"), {name, why, e.rank});
}

}  // namespace

std::string TurnLog::cardName(const std::string& cardStr) {
    static const std::array<const char*, 4> SUITS{"♠", "♣", "♥", "♦"};
    static const std::array<const char*, 14> RANKS{"",  "A", "2", "3",  "4", "5", "6",
                                                   "7", "8", "9", "10", "J", "Q", "K"};
    auto card = CardString::parse(cardStr);
    if (!card) return "";
    if (card->suit == 4) {
        const std::string behave = CardString::behaveCardOf(cardStr);
        if (behave.empty()) return _("ジョーカー");
        return TextFormat::format(_("ジョーカー（{0}）"), {cardName(behave)});
    }
    if (card->suit < 0 || card->suit > 3 || card->num < 1 || card->num > 13) return "";
    return std::string(SUITS[static_cast<std::size_t>(card->suit)]) +
           RANKS[static_cast<std::size_t>(card->num)];
}

std::string TurnLog::tunnelText(const std::string& endCard, int tunnelRule) {
    auto card = CardString::parse(endCard);
    if (!card || card->suit > 3) return "";
    const std::string name = cardName(endCard);
    const std::string suit = name.substr(0, name.size() - 1);
    const bool fromKing = card->num == 13;
    const bool onlyTunnelSide = tunnelRule == Rule::TUNNEL_TYPE_ON;
    if (fromKing) {
        return TextFormat::format(
            onlyTunnelSide ? _("{0}のトンネル開通：これからは{1}から下へ出します（7より上の側は閉じます）")
                           : _("{0}のトンネル開通：7より上の側に加えて、{1}から下へも出せます"),
            {suit, name});
    }
    return TextFormat::format(
        onlyTunnelSide ? _("{0}のトンネル開通：これからは{1}から上へ出します（7より下の側は閉じます）")
                       : _("{0}のトンネル開通：7より下の側に加えて、{1}から上へも出せます"),
        {suit, name});
}

std::string TurnLog::text(const Entry& e, const NameOf& nameOf) {
    const std::string name = nameOf ? nameOf(e.seat) : std::to_string(e.seat);
    switch (e.kind) {
        case Kind::Play:
            return TextFormat::format(_("{0}が{1}を出した"), {name, joinedCards(e.cards)});
        case Kind::Pass:
            return passText(e, name);
        case Kind::JokerExchange: {
            const std::string owner = nameOf ? nameOf(e.other) : std::to_string(e.other);
            const std::string card = e.cards.empty() ? "" : cardName(e.cards.front());
            return TextFormat::format(_("{0}のジョーカーが{1}の代わり：{2}の{1}が場に出された"),
                                      {owner, card, name});
        }
        case Kind::JokerTaken:
            return TextFormat::format(_("{0}がジョーカーを手札に受け取った"), {name});
        case Kind::JokerOut:
            if (e.count == Rule::JOKER_RECIEVE_TYPE_NO)
                return _("ジョーカーは場から外れた（ルールで誰も受け取らない）");
            return TextFormat::format(_("{0}はジョーカーを受け取らず、ジョーカーは場から外れた"), {name});
        case Kind::Finish:
            return TextFormat::format(_("{0}が上がり：{1}"), {name, e.rank});
        case Kind::Out:
            return outText(e, name);
        case Kind::Tunnel:
            return e.cards.empty() ? "" : tunnelText(e.cards.front(), e.count);
        case Kind::Start:
            return TextFormat::format(_("ゲーム開始：4枚の7が並び、{0}から出します"), {name});
    }
    return "";
}

void TurnLog::clear() {
    mEntries.clear();
    SharedObject::getLocal(STORE)->clear();
}

void TurnLog::add(Entry entry) {
    mEntries.push_back(std::move(entry));
    write();
}

std::vector<std::string> TurnLog::lines(const NameOf& nameOf) const {
    std::vector<std::string> out;
    out.reserve(mEntries.size());
    for (auto it = mEntries.rbegin(); it != mEntries.rend(); ++it)
        out.push_back(text(*it, nameOf));
    return out;
}

nlohmann::json TurnLog::toJson() const {
    auto list = nlohmann::json::array();
    for (const auto& e : mEntries) {
        list.push_back({{"kind", static_cast<int>(e.kind)},
                        {"seat", e.seat},
                        {"other", e.other},
                        {"cards", e.cards},
                        {"count", e.count},
                        {"limit", e.limit},
                        {"rank", e.rank}});
    }
    return nlohmann::json{{"entries", list}};
}

bool TurnLog::fromJson(const nlohmann::json& json) {
    mEntries.clear();
    if (!json.is_object() || !json.contains("entries") || !json["entries"].is_array()) return false;
    try {
        for (const auto& item : json["entries"]) {
            Entry e;
            const int kind = item.at("kind").get<int>();
            if (kind < 0 || kind > static_cast<int>(Kind::Start)) continue;
            e.kind = static_cast<Kind>(kind);
            e.seat = item.value("seat", -1);
            e.other = item.value("other", -1);
            e.cards = item.value("cards", std::vector<std::string>{});
            e.count = item.value("count", 0);
            e.limit = item.value("limit", -1);
            e.rank = item.value("rank", std::string{});
            mEntries.push_back(std::move(e));
        }
    } catch (const nlohmann::json::exception&) {
        mEntries.clear();
        return false;
    }
    return true;
}

bool TurnLog::restore() {
    auto store = SharedObject::getLocal(STORE);
    if (store->isEmpty()) {
        mEntries.clear();
        return false;
    }
    return fromJson(store->data());
}

void TurnLog::write() const {
    auto store = SharedObject::getLocal(STORE);
    store->data() = toJson();
    store->flush();
}

}  // namespace talvane
