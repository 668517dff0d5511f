// ReplyGameInfo: the four reply records that carry a game-info snapshot.
#include "game/ReplyGameInfo.hpp"

#include "playingcards/json/recvData/RecvDataDiscard.hpp"
#include "playingcards/json/recvData/RecvDataDiscardJokerBehave.hpp"
#include "playingcards/json/recvData/RecvDataDiscardJokerReciveAsk.hpp"
#include "playingcards/json/recvData/RecvDataGameSkip.hpp"

namespace talvane {

// Finds the game info in a reply by trying its data as four record types in turn; the first that
// matches supplies its gameInfo, and a reply matching none gives nullopt, which the caller has to
// handle.
std::optional<RecvDataSubGameInfo> ReplyGameInfo::of(const JsonCmd& reply) {
    const auto& data = reply.recvData;
    if (auto d = RecvDataDiscard::get(data)) return d->gameInfo;
    if (auto d = RecvDataDiscardJokerBehave::get(data)) return d->gameInfo;
    if (auto d = RecvDataDiscardJokerReciveAsk::get(data)) return d->gameInfo;
    if (auto d = RecvDataGameSkip::get(data)) return d->gameInfo;
    return std::nullopt;
}

}  // namespace talvane
