// What every front end may know of a seat: id, type, name, carried rank, pass count and hand as card strings.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "playingcards/json/recvData/RecvDataField.hpp"

namespace talvane {

class PlayerPublicView {
  public:
    int32_t id = -1;
    int32_t type = 0;
    std::string name;
    std::string rank;
    int32_t passCounter = 0;
    std::vector<std::string> cards;

    static constexpr auto fields() {
        using F = PlayerPublicView;
        return std::tuple{RecvDataField{"id", &F::id},
                          RecvDataField{"type", &F::type},
                          RecvDataField{"name", &F::name},
                          RecvDataField{"rank", &F::rank},
                          RecvDataField{"passCounter", &F::passCounter},
                          RecvDataField{"cards", &F::cards}};
    }

    nlohmann::json toJson() const;
    bool fromJson(const nlohmann::json& obj);
};

void to_json(nlohmann::json& j, const PlayerPublicView& v);

}  // namespace talvane
