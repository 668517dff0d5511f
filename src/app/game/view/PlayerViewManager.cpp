// PlayerViewManager: seats in screen order, the deal sweeps, the current seat, selection moves and the
// touched card.
#include "game/view/PlayerViewManager.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/SoundManager.hpp"
#include "game/view/CardViewManager.hpp"
#include "game/view/DiscardView.hpp"
#include "game/view/GameLayer.hpp"
#include "game/view/GameViewHost.hpp"
#include "game/view/layout/LabelPlacer.hpp"

namespace talvane {

PlayerViewManager::PlayerViewManager(GameViewHost& host) : mHost(host), mPlayerViewLayout(host) {}

uint32_t PlayerViewManager::getRankColor(const std::string& rank) {
    if (rank == "１位") return 0xFFFF00;
    if (rank == "２位") return 0xFFD700;
    if (rank == "ドン２") return 0xFFA500;
    if (rank == "最下位") return 0xFF0000;
    return 0xFFFFFF;
}

std::shared_ptr<PlayerView> PlayerViewManager::getHumanPlayer() const {
    return mPlayers.empty() ? nullptr : mPlayers.front();
}

std::shared_ptr<PlayerView> PlayerViewManager::getPlayerById(int id) const {
    if (id < 0) return nullptr;
    for (const auto& p : mPlayers)
        if (p->mId == id) return p;
    return nullptr;
}

int PlayerViewManager::getPlayerIdxById(int id) const {
    if (id < 0) return -1;
    for (std::size_t i = 0; i < mPlayers.size(); ++i)
        if (mPlayers[i]->mId == id) return static_cast<int>(i);
    return -1;
}

int PlayerViewManager::getPlayerIdByIdx(int idx) const {
    return idx >= 0 && idx < getPlayersNum() ? mPlayers[idx]->mId : -1;
}

void PlayerViewManager::reset() {
    mCurrentPlayerView = nullptr;
    for (const auto& p : mPlayers) {
        p->setX(0);
        p->setY(0);
        p->reset();
    }
}

void PlayerViewManager::createPlayers(const std::vector<PlayerPublicView>& players) {
    if (players.empty()) return;
    // Seats beyond the new count leave the table.
    for (std::size_t i = players.size(); i < mPlayers.size(); ++i) {
        if (mCurrentPlayerView == mPlayers[i].get()) mCurrentPlayerView = nullptr;
        mPlayers[i]->reset();
        mPlayers[i]->removeFromParent();
    }
    mPlayers.resize(players.size());
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (!mPlayers[i]) mPlayers[i] = std::make_shared<PlayerView>(mHost);
        mPlayers[i]->setPlayerInfo(players[i]);
    }
    // The human first, keeping the cyclic order.
    const auto human = std::find_if(mPlayers.begin(), mPlayers.end(),
                                    [](const auto& p) { return p->mType == PlayerView::TYPE_HUMAN; });
    if (human != mPlayers.end()) std::rotate(mPlayers.begin(), human, mPlayers.end());
    mPlayerViewLayout.layout(mPlayers);
}

void PlayerViewManager::deal(const std::vector<PlayerPublicView>& players, std::function<void()> onComplete) {
    if (players.empty()) return;
    std::vector<std::vector<CardAnimationParam>> moves(mPlayers.size());
    for (const auto& record : players) {
        const int idx = getPlayerIdxById(record.id);
        if (idx < 0) continue;
        moves[idx] = mPlayers[idx]->deal(record.cards);
    }

    auto root = std::make_shared<TimeLineCustom>("PVM:deal");
    if (onComplete) root->setOnComplete(std::move(onComplete));
    for (double at : {1.6, 1.625, 1.65})
        root->insertCall([] { SoundManager::play("cardFan1.mp3"); }, at);

    double start = DEAL_START_TIME;
    for (std::size_t sweep = 0; sweep < 54; ++sweep) {
        bool any = false;
        for (std::size_t s = 0; s < mPlayers.size(); ++s) {
            const auto& hand = mPlayers[s]->getCards();
            if (sweep >= hand.size() || sweep >= moves[s].size()) continue;
            any = true;
            root->insert(hand[sweep]->getMoveTimelineFromCardAnimationParam(moves[s][sweep], DEAL_MOVE_TIME,
                                                                            start, &Ease::quadOut));
            start += DEAL_INTERVAL;
        }
        if (!any) break;
    }
    root->appendCall([this] { showPlayerViewInfo(); });
    TimeLineCustom& shared = mHost.getAnimationTimeline();
    shared.append(root);
    shared.startT();
}

void PlayerViewManager::showPlayerViewInfo() {
    for (const auto& p : mPlayers)
        p->showPlayerViewInfo(getPlayersNum());
    // In screen order, each label moves off the ones placed before it (many seats crowd the edges).
    auto layer = mHost.getGameLayer();
    if (!layer) return;
    std::vector<Rectangle> taken;
    // The grid's slots and the row above it where a Joker nobody took lies: cards land there later, so a
    // label keeps off them where it can.
    std::optional<Rectangle> gridBox;
    if (CardViewManager* cards = mHost.getCardViewManager()) {
        if (auto grid = cards->getDiscardView()) {
            const Point a = layer->globalToLocal(grid->localToGlobal(Point{0, -DiscardView::SLOT_HEIGHT}));
            const Point b = layer->globalToLocal(
                grid->localToGlobal(Point{DiscardView::GRID_WIDTH, DiscardView::GRID_HEIGHT}));
            gridBox =
                Rectangle{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        }
    }
    const Rectangle area = tableArea();
    for (const auto& p : mPlayers) {
        auto info = p->getPlayerInfoView();
        if (!info || !info->visible()) continue;
        const Rectangle box = info->getBounds(layer.get());
        if (p->isHuman()) {
            // Placed by its seat over the raised cards' reach; the others keep off it.
            taken.push_back(box);
            continue;
        }
        std::vector<Rectangle> withGrid = taken;
        if (gridBox) withGrid.push_back(*gridBox);
        const auto free = LabelPlacer::freeMove(box, withGrid, area);
        const Point d = free ? *free : LabelPlacer::clearOf(box, taken, area);
        if (d.x != 0.0f || d.y != 0.0f) {
            const Point centre = layer->globalToLocal(p->localToGlobal(Point{info->x(), info->y()}));
            const Point local = p->globalToLocal(layer->localToGlobal(Point{centre.x + d.x, centre.y + d.y}));
            info->setX(local.x);
            info->setY(local.y);
        }
        taken.push_back(info->getBounds(layer.get()));
    }
}

Rectangle PlayerViewManager::tableArea() const {
    const Rectangle area = mHost.getGameArea();
    const float bar = mHost.getTopBarHeight();
    return Rectangle{area.x, area.y + bar, area.width, std::max(0.0f, area.height - bar)};
}

std::vector<Rectangle> PlayerViewManager::labelBoxes() const {
    std::vector<Rectangle> boxes;
    auto layer = mHost.getGameLayer();
    if (!layer) return boxes;
    for (const auto& p : mPlayers) {
        auto info = p->getPlayerInfoView();
        if (info && info->visible() && info->parent()) boxes.push_back(info->getBounds(layer.get()));
    }
    return boxes;
}

void PlayerViewManager::setTurn(int playerId) {
    mCurrentPlayerView = nullptr;
    for (const auto& p : mPlayers) {
        const bool current = p->mId == playerId && playerId >= 0;
        p->setTurn(current);
        if (current) mCurrentPlayerView = p.get();
    }
}

void PlayerViewManager::selectCardAnimation(const std::shared_ptr<CardView>& card, double time,
                                            double delay) {
    if (!card) return;
    card->mNextX = card->mSelectedX;
    card->mNextY = card->mSelectedY;
    auto timeline = std::make_shared<TimeLineCustom>("PVM:selectCard");
    timeline->append(card->getMoveTimeline(time, delay, &Ease::linear));
    TimeLineCustom& shared = mHost.getAnimationTimeline();
    shared.insert(timeline);
    shared.startT();
}

void PlayerViewManager::unSelectCardsAnimation(const std::vector<std::shared_ptr<CardView>>& cards,
                                               double time, double delay) {
    if (mHost.getHumanInputType() == "disable") return;
    auto timeline = std::make_shared<TimeLineCustom>("PVM:unSelectCards");
    bool any = false;
    for (const auto& card : cards) {
        if (!card) continue;
        card->mNextX = card->mUnSelectedX;
        card->mNextY = card->mUnSelectedY;
        timeline->insert(card->getMoveTimeline(time, delay, &Ease::linear));
        any = true;
    }
    if (!any) return;
    TimeLineCustom& shared = mHost.getAnimationTimeline();
    shared.insert(timeline);
    shared.startT();
}

void PlayerViewManager::unSelectCardsAnimation(const std::shared_ptr<CardView>& card, double time,
                                               double delay) {
    unSelectCardsAnimation(std::vector<std::shared_ptr<CardView>>{card}, time, delay);
}

std::shared_ptr<CardView> PlayerViewManager::getMouseDownCard(Point global) const {
    const auto human = getHumanPlayer();
    if (!human) return nullptr;
    const Point local = human->globalToLocal(global);
    if (!human->getBounds(human.get()).contains(local)) return nullptr;
    const auto& hand = human->mCards;
    for (auto it = hand.rbegin(); it != hand.rend(); ++it) {
        const auto& card = *it;
        if (!card || card->parent() != human.get()) continue;
        const Point p = card->globalToLocal(global);
        if (card->getBounds(card.get()).contains(p)) return card;
    }
    return nullptr;
}

void PlayerViewManager::recalcLayout() {
    mPlayerViewLayout.layout(mPlayers);
}

}  // namespace talvane
