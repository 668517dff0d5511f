// PlayerViewManager: seats in screen order, the deal sweeps, the current seat, selection moves and the
// touched card.
#include "game/view/PlayerViewManager.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "common/SoundManager.hpp"
#include "game/view/CardViewManager.hpp"
#include "game/view/DiscardView.hpp"
#include "game/view/GameLayer.hpp"
#include "game/view/GameViewHost.hpp"
#include "game/view/layout/LabelPlacer.hpp"

namespace talvane {

// Keeps the seats in a vector whose front is taken as the human's, and drives what the table shows
// of them. createPlayers fills and lays out the seats and must run before deal, which finds each
// record's seat by id, queues the moves on the host's shared timeline and ends by showing the
// labels. gridRoom works out beforehand where labels and fans will be, while showPlayerViewInfo
// measures what is on display; both use the game layer's units. The current seat is a raw pointer
// to one of the vector's seats, so it is cleared before that seat is dropped.
PlayerViewManager::PlayerViewManager(GameViewHost& host) : mHost(host), mPlayerViewLayout(host) {}

// The title must match exactly; any other string, the empty one included, comes out white.
uint32_t PlayerViewManager::getRankColor(const std::string& rank) {
    if (rank == "１位") return 0xFFFF00;
    if (rank == "２位") return 0xFFD700;
    if (rank == "ドン２") return 0xFFA500;
    if (rank == "最下位") return 0xFF0000;
    return 0xFFFFFF;
}

// Relies on createPlayers having rotated the human to the front; with no human among the records
// this is just the first seat.
std::shared_ptr<PlayerView> PlayerViewManager::getHumanPlayer() const {
    return mPlayers.empty() ? nullptr : mPlayers.front();
}

std::shared_ptr<PlayerView> PlayerViewManager::getPlayerById(int id) const {
    // A seat that has had no record yet carries id -1, so negative ids are turned away before the
    // search could match one.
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

// Inverse of getPlayerIdxById; an index outside the seats gives -1, which the id lookups in turn
// refuse.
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
    // An empty list leaves the present seats as they are instead of clearing the table.
    if (players.empty()) return;
    // Seats beyond the new count leave the table.
    for (std::size_t i = players.size(); i < mPlayers.size(); ++i) {
        // The resize below drops the vector's hold on this seat, so the raw pointer must not go on
        // naming it.
        if (mCurrentPlayerView == mPlayers[i].get()) mCurrentPlayerView = nullptr;
        mPlayers[i]->reset();
        mPlayers[i]->removeFromParent();
    }
    // Growing adds null entries, which the loop fills; existing seats are kept and take the new
    // record's data.
    mPlayers.resize(players.size());
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (!mPlayers[i]) mPlayers[i] = std::make_shared<PlayerView>(mHost);
        mPlayers[i]->setPlayerInfo(players[i]);
    }
    // The human first, keeping the cyclic order.
    const auto human = std::find_if(mPlayers.begin(), mPlayers.end(),
                                    [](const auto& p) { return p->mType == PlayerView::TYPE_HUMAN; });
    // Records CPU 5, human 7, CPU 9 become seats 7, 9, 5. This must come before the layout, which
    // takes the seats in this order. Without a human the record order stands.
    if (human != mPlayers.end()) std::rotate(mPlayers.begin(), human, mPlayers.end());
    mPlayerViewLayout.layout(mPlayers);
}

void PlayerViewManager::deal(const std::vector<PlayerPublicView>& players, std::function<void()> onComplete) {
    // With no records nothing is queued and onComplete is not called.
    if (players.empty()) return;
    // One list of moves per seat, in hand order; a seat without a record keeps an empty list and
    // is passed over in the sweeps.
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

    // A sweep gives one card to each seat that still has one, and start moves on only for a card
    // really dealt, so uneven hands leave no pauses. With three seats the first sweep starts at
    // 1.5, 1.52 and 1.54 s, the second at 1.56 s.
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
        // Once no seat has a card at this depth, no later sweep can find one.
        if (!any) break;
    }
    // The labels wait for the last card, because on a short table they are placed around the hands
    // where these then lie.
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
    // The grid's slots and the slots above it where a Joker nobody took lies: cards land there later, so a
    // label keeps off them where it can. The labels also keep off the other seats' hands as dealt (the
    // human's with the reach of its raised cards) and off every seat's card count; the portrait table's
    // labels keep off the whole row above the grid.
    const bool shortTable = PlayerViewLayout::isShortTable(mHost.getGameArea());
    std::vector<Rectangle> gridBoxes;
    if (CardViewManager* cards = mHost.getCardViewManager()) {
        if (auto grid = cards->getDiscardView()) {
            const auto box = [&](Point a, Point b) {
                a = layer->globalToLocal(grid->localToGlobal(a));
                b = layer->globalToLocal(grid->localToGlobal(b));
                return Rectangle{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                                 std::fabs(b.y - a.y)};
            };
            const float jokersRight =
                shortTable ? DiscardView::JOKER_SLOTS * DiscardView::SLOT_WIDTH : DiscardView::GRID_WIDTH;
            gridBoxes.push_back(box(Point{0, 0}, Point{DiscardView::GRID_WIDTH, DiscardView::GRID_HEIGHT}));
            gridBoxes.push_back(box(Point{0, -DiscardView::SLOT_HEIGHT}, Point{jokersRight, 0}));
        }
    }
    std::vector<std::optional<Rectangle>> hands(mPlayers.size());
    for (std::size_t i = 0; i < mPlayers.size(); ++i) {
        const auto& p = mPlayers[i];
        std::optional<Rectangle>& hand = hands[i];
        for (const auto& card : p->getCards()) {
            if (card->parent() != p.get()) continue;
            const Rectangle b = card->getBounds(layer.get());
            if (!hand) {
                hand = b;
                continue;
            }
            const float right = std::max(hand->x + hand->width, b.x + b.width);
            const float bottom = std::max(hand->y + hand->height, b.y + b.height);
            hand->x = std::min(hand->x, b.x);
            hand->y = std::min(hand->y, b.y);
            hand->width = right - hand->x;
            hand->height = bottom - hand->y;
        }
        if (hand && p->isHuman()) {
            const float raise = PlayerView::RAISE * PlayerView::CARD_H * std::fabs(p->scaleY());
            hand->y -= raise;
            hand->height += raise;
        }
    }
    const Rectangle area = tableArea();
    for (std::size_t i = 0; i < mPlayers.size(); ++i) {
        const auto& p = mPlayers[i];
        auto info = p->getPlayerInfoView();
        if (!info || !info->visible()) continue;
        const Rectangle box = info->getBounds(layer.get());
        // The human's is placed by its seat over the raised cards' reach; it may still move off a side
        // seat's hand or a card count, up or sideways only, never onto the raised cards.
        // Off everything where it can; else off the labels and the hands (a label may then lie over
        // empty grid slots); else off the labels.
        std::vector<Rectangle> withHands = taken;
        for (std::size_t k = 0; k < hands.size(); ++k) {
            if ((k != i || p->isHuman()) && hands[k]) withHands.push_back(*hands[k]);
            const auto& badge = mPlayers[k]->cardCountBadge();
            if (badge->visible() && badge->parent()) withHands.push_back(badge->getBounds(layer.get()));
        }
        std::vector<Rectangle> withGrid = withHands;
        withGrid.insert(withGrid.end(), gridBoxes.begin(), gridBoxes.end());
        auto free = LabelPlacer::freeMove(box, withGrid, area);
        if (!free) free = LabelPlacer::freeMove(box, withHands, area);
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
    // An area at y 0 of height 400 under a bar of 40 becomes y 40, height 360; a bar taller than
    // the area gives height 0.
    return Rectangle{area.x, area.y + bar, area.width, std::max(0.0f, area.height - bar)};
}

Point PlayerViewManager::calloutPlace(const PlayerView& seat, const DisplayObject& callout,
                                      float towardsMiddle) const {
    auto layer = mHost.getGameLayer();
    Point p = seat.localToGlobal(Point{0.0f, towardsMiddle});
    if (layer) p = layer->globalToLocal(p);
    // Its size as drawn upright in the layer, whatever its parent is now.
    const Rectangle own = callout.getBounds(&callout);
    const float w = own.width * std::fabs(callout.scaleX());
    const float h = own.height * std::fabs(callout.scaleY());
    const Rectangle table = tableArea();
    const float m = GRID_ROOM_GAP;
    p.x = std::clamp(p.x, table.x + m + w / 2,
                     std::max(table.x + m + w / 2, table.x + table.width - m - w / 2));
    p.y = std::clamp(p.y, table.y + m + h / 2,
                     std::max(table.y + m + h / 2, table.y + table.height - m - h / 2));
    return p;
}

std::optional<Rectangle> PlayerViewManager::gridRoom() const {
    auto layer = mHost.getGameLayer();
    const auto human = getHumanPlayer();
    if (!layer || !human || mPlayers.size() < 2) return std::nullopt;
    const int n = getPlayersNum();
    // A label's box where showPlayerViewInfo will put it, in the layer's units (it is drawn upright at its
    // own size).
    const auto labelBox = [&](const PlayerView& seat) {
        const auto& info = *seat.getPlayerInfoView();
        // The size is taken in the label's own coordinates, so the seat's turn and scale do not
        // enter into it.
        const Rectangle own = info.getBounds(&info);
        const Point c = layer->globalToLocal(seat.localToGlobal(seat.labelPlace(n)));
        return Rectangle{c.x - own.width / 2, c.y - own.height / 2, own.width, own.height};
    };
    const Rectangle area = tableArea();
    // What lies above the grid: the top seats' fans and labels; beside it: the side seats' fans.
    const float middle = area.x + area.width / 2;
    float top = area.y, halfWidth = area.width / 2;
    std::vector<Rectangle> labels;
    for (const auto& seat : mPlayers) {
        if (seat == human) continue;
        const float inward =
            PlayerView::fanReach(PlayerViewLayout::mostCards(n, *seat), seat->scaleX()).inner;
        // Negative y in a seat's coordinates points to the table's middle, so this is the
        // innermost reach of the fan.
        const Point inner = layer->globalToLocal(seat->localToGlobal(Point{0, -inward}));
        // A seat turned by half a circle, either way round, sits at the top and limits the grid's
        // height; the others limit its width. The tolerance absorbs rounding of the angle.
        if (std::fabs(std::fabs(seat->rotation()) - std::numbers::pi_v<float>) < 1e-3f) {
            labels.push_back(labelBox(*seat));
            top = std::max({top, labels.back().y + labels.back().height, inner.y});
        } else {
            // Measured from the centre line, so the nearest side fan sets the limit for both sides
            // and the grid stays centred.
            halfWidth = std::min(halfWidth, std::fabs(inner.x - middle) - GRID_ROOM_GAP);
        }
    }
    const float bottom = labelBox(*human).y - GRID_ROOM_GAP;
    // The largest grid, centred across the table, between them and the human's label; a label over the
    // Joker slots (the row above the grid's first two columns) also keeps above them.
    float scale = std::min(CardViewManager::GRID_SCALE, 2 * halfWidth / DiscardView::GRID_WIDTH);
    float gridTop = top + GRID_ROOM_GAP;
    for (; scale > CardViewManager::MIN_GRID_SCALE; scale -= GRID_SCALE_STEP) {
        const float left = middle - DiscardView::GRID_WIDTH * scale / 2;
        const float jokersRight = left + DiscardView::JOKER_SLOTS * DiscardView::SLOT_WIDTH * scale;
        // Worked out afresh at each scale: a smaller grid has narrower and lower Joker slots, so a
        // label may need less room or stop counting.
        gridTop = top + GRID_ROOM_GAP;
        for (const Rectangle& label : labels) {
            if (label.x - LabelPlacer::GAP < jokersRight && label.x + label.width + LabelPlacer::GAP > left)
                gridTop = std::max(gridTop,
                                   label.y + label.height + GRID_ROOM_GAP + DiscardView::SLOT_HEIGHT * scale);
        }
        if (gridTop + DiscardView::GRID_HEIGHT * scale <= bottom) break;
    }
    // The loop can step just past the minimum, and narrow side room can start below it; the
    // minimum holds in both cases, even if the fit was not reached.
    scale = std::max(scale, CardViewManager::MIN_GRID_SCALE);
    // Any height to spare goes evenly above and below.
    const float height = DiscardView::GRID_HEIGHT * scale;
    // With gridTop 100, bottom 300 and height 160, the spare 40 moves the top to 120. A negative
    // remainder counts as 0, so the grid is not pushed up into the top seats.
    gridTop += std::max(0.0f, (bottom - gridTop - height) / 2);
    const float width = DiscardView::GRID_WIDTH * scale;
    return Rectangle{middle - width / 2, gridTop, width, height};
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

std::vector<Rectangle> PlayerViewManager::cardBoxes() const {
    std::vector<Rectangle> boxes;
    auto layer = mHost.getGameLayer();
    if (!layer) return boxes;
    for (const auto& p : mPlayers) {
        for (const auto& card : p->getCards())
            if (card->parent() == p.get() && card->visible()) boxes.push_back(card->getBounds(layer.get()));
        const auto& badge = p->cardCountBadge();
        if (badge->visible() && badge->parent()) boxes.push_back(badge->getBounds(layer.get()));
    }
    if (CardViewManager* cards = mHost.getCardViewManager())
        if (auto grid = cards->getDiscardView())
            for (const auto& card : grid->cards())
                if (card->parent() == grid.get() && card->visible())
                    boxes.push_back(card->getBounds(layer.get()));
    return boxes;
}

void PlayerViewManager::setTurn(int playerId) {
    mCurrentPlayerView = nullptr;
    for (const auto& p : mPlayers) {
        // Each seat is told, so the former one loses its turn. A negative or unknown id leaves no
        // current seat.
        const bool current = p->mId == playerId && playerId >= 0;
        p->setTurn(current);
        if (current) mCurrentPlayerView = p.get();
    }
}

void PlayerViewManager::selectCardAnimation(const std::shared_ptr<CardView>& card, double time,
                                            double delay) {
    if (!card) return;
    // The target is set before the move timeline is built, from the raised place the hand layout
    // stored on the card.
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
    if (mHost.humanInputType() == HumanInputType::Disabled) return;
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
    // The topmost card as drawn: the hand's order, or a card brought to the front (the keyboard's focus).
    std::vector<std::pair<int, std::shared_ptr<CardView>>> drawn;
    for (const auto& card : human->mCards)
        if (card && card->parent() == human.get()) drawn.emplace_back(human->getChildIndex(card.get()), card);
    std::sort(drawn.begin(), drawn.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [index, card] : drawn) {
        // The card's own images: a focus ring around it does not widen where it may be picked.
        const Point p = card->globalToLocal(global);
        const auto face = card->faceImage();
        const Rectangle own = face ? face->getBounds(card.get()) : card->getBounds(card.get());
        if (own.contains(p)) return card;
    }
    return nullptr;
}

void PlayerViewManager::recalcLayout() {
    mPlayerViewLayout.layout(mPlayers);
}

bool PlayerViewManager::fitHandScale() {
    auto human = getHumanPlayer();
    if (!human) return false;
    const Rectangle area = mHost.getGameArea();
    const auto places = PlayerViewLayout::calcPlaces(getPlayersNum(), area.width, area.height);
    if (places.empty() || std::fabs(human->scaleX() - places.front().scale * mHost.getHandScale()) <= 1e-4f)
        return false;
    // Labels placed anew show no turn: the seat whose turn it is keeps its highlight.
    const PlayerView* current = getCurrentPlayerView();
    const int currentId = current ? current->mId : -1;
    recalcLayout();
    human->getRecalcLayoutCardsAnimation(0.0)->completeForce();
    showPlayerViewInfo();
    setTurn(currentId);
    return true;
}

}  // namespace talvane
