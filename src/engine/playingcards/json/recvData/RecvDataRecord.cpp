// The reply records' JSON form and reading back, instantiated once for every record.
#include "playingcards/json/recvData/RecvDataRecord.hpp"

#include <nlohmann/json.hpp>

#include "playingcards/json/JsonField.hpp"
#include "playingcards/json/recvData/RecvDataCanExecute.hpp"
#include "playingcards/json/recvData/RecvDataCanPass.hpp"
#include "playingcards/json/recvData/RecvDataCanSelect.hpp"
#include "playingcards/json/recvData/RecvDataDiscard.hpp"
#include "playingcards/json/recvData/RecvDataDiscard7.hpp"
#include "playingcards/json/recvData/RecvDataDiscardJokerBehave.hpp"
#include "playingcards/json/recvData/RecvDataDiscardJokerReciveAsk.hpp"
#include "playingcards/json/recvData/RecvDataGameSkip.hpp"
#include "playingcards/json/recvData/RecvDataGetCardSuitOrders.hpp"
#include "playingcards/json/recvData/RecvDataGetNextPlayerRank.hpp"
#include "playingcards/json/recvData/RecvDataGetPlayersInfo.hpp"
#include "playingcards/json/recvData/RecvDataGetRule.hpp"
#include "playingcards/json/recvData/RecvDataGetScore.hpp"
#include "playingcards/json/recvData/RecvDataGetSelectableCards.hpp"
#include "playingcards/json/recvData/RecvDataGetSetting.hpp"
#include "playingcards/json/recvData/RecvDataHint.hpp"
#include "playingcards/json/recvData/RecvDataLoad.hpp"
#include "playingcards/json/recvData/RecvDataNewGame.hpp"
#include "playingcards/json/recvData/RecvDataSortSelectedCardsBySuit.hpp"
#include "playingcards/json/recvData/RecvDataStart.hpp"
#include "playingcards/json/recvData/RecvDataUnplayableReason.hpp"

namespace talvane {

// Implements the JSON form, the reading back and the parsing getter once for the reply records,
// driven by the field table of each. A record passes itself as Self, and the methods cast down to
// it to reach its members. Because the bodies live here and not in the header, the explicit
// instantiations at the end supply the code that other translation units link to.
template <typename Self>
nlohmann::json RecvDataRecord<Self>::toJson() const {
    // Starts from an object, not a default json, which is null: a record whose fields were all
    // left out would still give {}.
    nlohmann::json j = nlohmann::json::object();
    // The cast holds because Self derives from RecvDataRecord<Self>; passing another class as Self
    // would make it invalid.
    JsonField::writeFields(j, static_cast<const Self&>(*this), Self::fields());
    return j;
}

template <typename Self>
bool RecvDataRecord<Self>::fromJson(const nlohmann::json& obj) {
    // Writes straight into this record, so use the getter when a failed read must not touch
    // existing data.
    return JsonField::readFields(obj, static_cast<Self&>(*this), Self::fields());
}

// Needs a default-constructible Self, whose initial values stand until fromJson fills them.
template <typename Self>
std::shared_ptr<Self> RecvDataRecord<Self>::get(const nlohmann::json& obj) {
    if (!obj.is_object()) return nullptr;
    auto r = std::make_shared<Self>();
    if (!r->fromJson(obj)) return nullptr;
    return r;
}

template class RecvDataRecord<RecvDataCanExecute>;
template class RecvDataRecord<RecvDataCanPass>;
template class RecvDataRecord<RecvDataCanSelect>;
template class RecvDataRecord<RecvDataDiscard>;
template class RecvDataRecord<RecvDataDiscard7>;
template class RecvDataRecord<RecvDataDiscardJokerBehave>;
template class RecvDataRecord<RecvDataDiscardJokerReciveAsk>;
template class RecvDataRecord<RecvDataGameSkip>;
template class RecvDataRecord<RecvDataGetCardSuitOrders>;
template class RecvDataRecord<RecvDataGetNextPlayerRank>;
template class RecvDataRecord<RecvDataGetPlayersInfo>;
template class RecvDataRecord<RecvDataGetRule>;
template class RecvDataRecord<RecvDataGetScore>;
template class RecvDataRecord<RecvDataGetSelectableCards>;
template class RecvDataRecord<RecvDataGetSetting>;
template class RecvDataRecord<RecvDataHint>;
template class RecvDataRecord<RecvDataLoad>;
template class RecvDataRecord<RecvDataNewGame>;
template class RecvDataRecord<RecvDataSortSelectedCardsBySuit>;
template class RecvDataRecord<RecvDataStart>;
template class RecvDataRecord<RecvDataUnplayableReason>;

}  // namespace talvane
