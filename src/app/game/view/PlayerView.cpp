// PlayerView: dealing cards into a seat, the hand arc, the label's place and the turn glow.
#include "game/view/PlayerView.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Config.hpp"
#include "common/Common.hpp"
#include "common/gettext/GetText.hpp"
#include "common/gettext/TextFormat.hpp"
#include "game/view/CardViewManager.hpp"
#include "game/view/GameViewHost.hpp"
#include "platform/tween/Ease.hpp"

namespace talvane {

namespace {
// Runs one seat at the table: it takes dealt cards over from their old parent, spreads them on an
// arc, and keeps the name label clear of them. One placement formula, calcHandPlace, feeds the
// layout, the squeeze for large hands, the label's place and the reach measurements, so a change
// to it moves them all together. Layout is worked out in the seat's own units, so the seat's
// scale, rotation and, for the human, x must be set before cards are dealt or the label is shown.
// Layout returns moves and does not move the cards itself.
constexpr float PI = std::numbers::pi_v<float>;

// Seat rotations are floats, so they are compared with a small tolerance instead of for equality.
bool near(float a, float b) {
    return std::fabs(a - b) < 1e-3f;
}
}  // namespace

PlayerView::PlayerView(GameViewHost& host) : mHost(host) {
    setCacheAsLayer(true);
    mPlayerInfoView = std::make_shared<PlayerInfoView>();
    mPlayerInfoView->setVisible(false);
    addChild(mPlayerInfoView);
    mCountBadge = std::make_shared<Sprite>();
    mCountBg = std::make_shared<Quad>(1.0f, 1.0f, 0x000000);
    mCountBg->setAlpha(0.75f);
    mCountBg->setCornerRadius(4.0f);
    mCountField = Common::createTextField(COUNT_FONT_SIZE, 0xFFFFFF, Common::FONT_BOLD, false);
    mCountBadge->addChild(mCountBg);
    mCountBadge->addChild(mCountField);
    mCountBadge->setTouchable(false);
    mCountBadge->setVisible(false);
}

void PlayerView::setPlayerInfo(const PlayerPublicView& info) {
    mId = info.id;
    mName = info.name;
    mRank = info.rank;
    mPassCounter = info.passCounter;
    mType = info.type;
    mPlayerInfoView->setPassLimit(mHost.getPassLimit());
    mPlayerInfoView->updateInfo(mName, mPassCounter);
}

void PlayerView::updatePassCounter(int passCounter) {
    mPassCounter = passCounter;
    mPlayerInfoView->setPassCountText(passCounter);
    // New text can change the label's width, and centring the pivot again keeps it centred on its
    // point.
    mPlayerInfoView->centrePivot();
}

std::vector<CardAnimationParam> PlayerView::deal(const std::vector<std::string>& cardStrs) {
    CardViewManager* cards = mHost.getCardViewManager();
    for (const auto& str : cardStrs) {
        // This lookup also clears the card's Joker record, so a dealt Joker stands for no card.
        // Without a manager nothing is added and only the present hand is laid out.
        auto card = cards ? cards->getCardViewFromString(str) : nullptr;
        if (!card || card->isPassCard()) continue;
        // The card keeps its place on the screen while it changes parent, so its move starts where
        // the player last saw it.
        if (auto* parent = card->parent()) {
            const Point p = globalToLocal(parent->localToGlobal(Point{card->x(), card->y()}));
            card->setX(p.x);
            card->setY(p.y);
        }
        // The seat's turn and scale are taken out of the card, since the seat will apply them
        // again: at seat scale 0.5 a card at 0.45 becomes 0.9. This holds for an old parent that
        // is neither turned nor scaled, and the seat's scale must not be zero.
        card->setRotation(card->rotation() - rotation());
        card->mNextScaleX = card->getOrigScaleX();
        card->mNextScaleY = card->getOrigScaleY();
        card->setScaleX(card->scaleX() / scaleX());
        card->setScaleY(card->scaleY() / scaleY());
        card->setFaceUp(isHuman());
        mCards.push_back(card);
        addChild(card);
    }
    // The label stays above the cards.
    addChild(mPlayerInfoView);
    // Earlier cards stay in the hand, so the moves cover the whole hand, in the order of mCards.
    return calcLayoutCards();
}

float PlayerView::layoutScale() const {
    // Larger hand cards overlap more, so the hand keeps the width it has at the normal size.
    const float large = isHuman() ? mHost.getHandScale() : 1.0f;
    // Spacing is multiplied by the seat's scale again when drawn, so the hand scale must be
    // divided out twice. With a seat scale of 0.5 enlarged by 1.2 to 0.6, this gives 0.6 / 1.44 =
    // 0.417, and 0.417 x 0.6 = 0.25, the same as 0.5 x 0.5 at normal size.
    return large > 0.0f ? scaleX() / (large * large) : scaleX();
}

void PlayerView::bringToFront(const std::shared_ptr<CardView>& card) {
    if (!card || card->parent() != this) return;
    // Adding a child again moves it to the top, and the label follows so that it stays above the
    // cards.
    addChild(card);
    addChild(mPlayerInfoView);
}

void PlayerView::updateCardsOrder() {
    for (const auto& card : mCards)
        addChild(card);
    if (mCountBadge->parent() == this) addChild(mCountBadge);
    addChild(mPlayerInfoView);
}

float PlayerView::calcOverlap(int n) {
    // Small hands are spread wider and large ones tighter: 10 cards add 0.1 to the base share, 14
    // add nothing, 16 take off 0.032 and 20 take off 0.106.
    float k = static_cast<float>(Config::CARD_WIDTH_OVERLAP);
    if (n < 14) k += static_cast<float>(14 - n) * 0.025f;
    if (n >= 14 && n < 20) k += static_cast<float>(14 - n) * 0.016f;
    if (n >= 20) k -= static_cast<float>(n) * 0.0053f;
    return k;
}

PlayerView::HandPlace PlayerView::calcHandPlace(int i, int n, float seatScale, bool isHuman) {
    const float w = static_cast<float>(Config::CARD_WIDTH) * seatScale;
    float d = w * calcOverlap(n);
    if (isHuman) d *= 1.1f;
    const float span = d * static_cast<float>(n - 1) + w;
    // This is the offset from the middle of a straight row, d x (i - (n - 1) / 2), so three cards
    // lie at -d, 0 and d.
    const float straight = d * static_cast<float>(i) - (span / 2 - w / 2);
    // The straight offset is bent onto the arc as an angle. The middle card gets a right angle and
    // so x = 0, y = 0 and no rotation; cards to either side sink and lean outward.
    const float theta = std::atan2(ARC_RADIUS, straight);
    return HandPlace{std::cos(theta) * ARC_X, ARC_Y - std::sin(theta) * ARC_Y, PI / 2 - theta};
}

float PlayerView::handSqueeze(int n) const {
    // The human's hand is drawn in from the table's edges when its ends would reach past them (large
    // cards, or more than a full hand with few seats; a full hand of the normal size keeps its places), so
    // no card is cut: the seat sits on the table's middle line, so its x is the half width.
    float squeeze = 1.0f;
    if (isHuman() && (mHost.getHandScale() > 1.0f || n > FULL_HAND) && scaleX() > 0.0f && x() > 0.0f) {
        const float limit = (x() - RAISED_MARGIN) / scaleX();
        for (int i = 0; i < n; ++i) {
            const HandPlace place = calcHandPlace(i, n, layoutScale(), true);
            const float halfWide = 0.5f * CARD_W * std::cos(place.rotation) +
                                   0.5f * CARD_H * std::fabs(std::sin(place.rotation));
            if (std::fabs(place.x) > 0.0f && std::fabs(place.x) + halfWide > limit)
                squeeze = std::min(squeeze, std::max(0.0f, limit - halfWide) / std::fabs(place.x));
        }
    }
    return squeeze;
}

std::optional<float> PlayerView::restingBottomWithin(float left, float right) const {
    std::optional<float> lowest;
    // A card's lowest point within the band lies on its outline, so testing edges is enough. An
    // edge from (0, 10) to (100, 30) cut to 50..80 gives 20 and 26, and 26 counts because y grows
    // downward.
    const auto reach = [&](Point a, Point b) {
        // The part of the edge a-b inside [left, right]; its lower end counts.
        if (a.x > b.x) std::swap(a, b);
        if (b.x < left || a.x > right) return;
        const auto yAt = [&](float x) {
            // A vertical edge returns one end only; the edges that meet it cover its other end.
            return b.x > a.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : a.y;
        };
        const float y = std::max(yAt(std::max(a.x, left)), yAt(std::min(b.x, right)));
        lowest = lowest ? std::max(*lowest, y) : y;
    };
    // All hand sizes up to a full hand are tried, so the result does not change as cards are
    // played. It stays empty when no card reaches the band.
    const int most = std::max(FULL_HAND, static_cast<int>(mCards.size()));
    for (int n = 1; n <= most; ++n) {
        const float squeeze = handSqueeze(n);
        for (int i = 0; i < n; ++i) {
            const HandPlace place = calcHandPlace(i, n, layoutScale(), true);
            const float c = std::cos(place.rotation), s = std::sin(place.rotation);
            const float hw = 0.5f * CARD_W, hh = 0.5f * CARD_H;
            Point corners[4];
            // The corners go round the card in order, so each one and the next form an edge.
            const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int k = 0; k < 4; ++k) {
                const float dx = signs[k][0] * hw, dy = signs[k][1] * hh;
                corners[k] = Point{x() + scaleX() * (place.x * squeeze + dx * c - dy * s),
                                   y() + scaleY() * (place.y + dx * s + dy * c)};
            }
            for (int k = 0; k < 4; ++k)
                reach(corners[k], corners[(k + 1) % 4]);
        }
    }
    return lowest;
}

std::vector<CardAnimationParam> PlayerView::calcLayoutCards() {
    std::vector<CardAnimationParam> moves;
    moves.reserve(mCards.size());
    const int n = static_cast<int>(mCards.size());
    const float squeeze = handSqueeze(n);
    for (int i = 0; i < n; ++i) {
        const auto& card = mCards[i];
        HandPlace place = calcHandPlace(i, n, layoutScale(), isHuman());
        // Only x is squeezed; height and rotation stay as the arc gave them.
        place.x *= squeeze;
        CardAnimationParam move;
        move.mFromPosition = Point{card->x(), card->y()};
        move.mFromScaleX = card->scaleX();
        move.mFromScaleY = card->scaleY();
        move.mFromRotation = card->rotation();
        move.mToPosition = Point{place.x, place.y};
        move.mToScaleX = card->getOrigScaleX();
        move.mToScaleY = card->getOrigScaleY();
        move.mToRotation = place.rotation;
        moves.push_back(move);
        // A selected card rises by a share of its height on the table, whatever its images' pixel size.
        card->mUnSelectedX = place.x;
        card->mUnSelectedY = place.y;
        card->mSelectedX = place.x * 1.05f;
        card->mSelectedY = place.y - RAISE * CARD_H;
        // A raised card at either end of the hand stays inside the table: the seat sits on the table's
        // middle line, so its x is the table's half width.
        if (isHuman() && scaleX() > 0.0f && x() > 0.0f) {
            const float halfWide = 0.5f * CARD_W * std::cos(place.rotation) +
                                   0.5f * CARD_H * std::fabs(std::sin(place.rotation));
            const float limit = (x() - RAISED_MARGIN) / scaleX() - halfWide;
            // The clamp needs a positive limit, since std::clamp is undefined when its lower bound
            // is above the upper one. With a limit of 140, a card resting at 140 would rise to 147
            // and is held at 140.
            if (limit > 0.0f) card->mSelectedX = std::clamp(card->mSelectedX, -limit, limit);
        }
    }
    return moves;
}

std::shared_ptr<TimeLineCustom> PlayerView::getRecalcLayoutCardsAnimation(double moveTime, double delay) {
    auto timeline = std::make_shared<TimeLineCustom>("PV:getRecalcLayoutCardsAnimation");
    const auto moves = calcLayoutCards();
    updateCardCount();
    for (std::size_t i = 0; i < moves.size(); ++i)
        timeline->insert(
            mCards[i]->getMoveTimelineFromCardAnimationParam(moves[i], moveTime, delay, &Ease::quartOut));
    return timeline;
}

Point PlayerView::infoViewOffset(int playersNum, bool isHuman) {
    struct Row {
        float a, b, ha, hb;
    };
    // This row serves every player count without one of its own. With four players it gives (-81,
    // -72), and for the human (-121.5, -57.6).
    Row row{4.5f, 0.8f, 1.5f, 0.8f};
    if (playersNum == 5) row = {3.0f, 0.9f, 1.6f, 0.8f};
    if (playersNum == 6) row = {4.0f, 0.8f, 1.7f, 0.8f};
    if (playersNum == 7) row = {3.5f, 0.85f, 2.0f, 0.7f};
    if (playersNum == 8) row = {3.5f, 0.85f, 1.5f, 0.8f};
    float a = row.a, b = row.b;
    if (isHuman) {
        a *= row.ha;
        b *= row.hb;
    }
    return Point{-18.0f * a, -90.0f * b};
}

Point PlayerView::labelPlace(int playersNum) const {
    const auto& info = *mPlayerInfoView;
    // The label is drawn at the inverse of the seat's scale: its size in seat units.
    const Rectangle own = info.getBounds(&info);
    const float labelW = scaleX() != 0 ? own.width / std::fabs(scaleX()) : own.width;
    const float labelH = scaleY() != 0 ? own.height / std::fabs(scaleY()) : own.height;
    Point p = infoViewOffset(playersNum, isHuman());
    if (near(rotation(), -PI / 2)) {
        p.y *= 1.15f;
        p.x *= -1.0f;
    } else if (near(std::fabs(rotation()), PI) && playersNum < 7) {
        p.x *= -1.0f;
    }
    if (isHuman()) {
        // Above the highest a raised card under the label reaches, for any hand up to this one, so a
        // raised card never lies over the name and pass count.
        const float halfW = 0.5f * labelW, labelLeft = p.x - halfW, labelRight = p.x + halfW;
        // This start value makes the final minimum leave p.y unchanged unless a raised card
        // reaches higher.
        float top = p.y + 0.5f * labelH + LABEL_GAP;
        const int most = std::max(FULL_HAND, static_cast<int>(mCards.size()));
        for (int n = 1; n <= most; ++n) {
            for (int i = 0; i < n; ++i) {
                const HandPlace place = calcHandPlace(i, n, layoutScale(), true);
                const float c = std::cos(place.rotation), s = std::fabs(std::sin(place.rotation));
                const float wide = 0.5f * (CARD_W * c + CARD_H * s), tall = 0.5f * (CARD_H * c + CARD_W * s);
                const float x = place.x * 1.05f;
                // A card wholly to one side of the label cannot touch it, so it does not push the
                // label up.
                if (x + wide < labelLeft || x - wide > labelRight) continue;
                top = std::min(top, place.y - RAISE * CARD_H - tall);
            }
        }
        p.y = std::min(p.y, top - 0.5f * labelH - LABEL_GAP);
    }
    return p;
}

PlayerView::FanReach PlayerView::fanReach(int most, float seatScale) {
    // The start values are those of one upright card, which is also the answer when most is 0.
    // Outer is the reach below the seat's origin and inner the reach above it, both positive.
    FanReach reach{0.5f * CARD_H, 0.5f * CARD_H};
    for (int n = 1; n <= most; ++n) {
        for (int i = 0; i < n; ++i) {
            const HandPlace place = calcHandPlace(i, n, seatScale, false);
            const float c = std::cos(place.rotation), s = std::fabs(std::sin(place.rotation));
            const float tall = 0.5f * (CARD_H * c + CARD_W * s);
            reach.outer = std::max(reach.outer, place.y + tall);
            reach.inner = std::max(reach.inner, tall - place.y);
        }
    }
    return reach;
}

void PlayerView::showPlayerViewInfo(int playersNum) {
    auto& info = *mPlayerInfoView;
    info.setTurn(false);
    info.setScaleX(scaleX() != 0 ? 1.0f / scaleX() : 1.0f);
    info.setScaleY(scaleY() != 0 ? 1.0f / scaleY() : 1.0f);
    info.setRotation(-rotation());
    info.centrePivot();
    const Point p = labelPlace(playersNum);
    info.setX(p.x);
    info.setY(p.y);
    info.setVisible(true);
    addChild(mPlayerInfoView);
    updateCardCount();
}

void PlayerView::hidePlayerViewInfo() {
    mPlayerInfoView->setVisible(false);
    updateCardCount();
}

void PlayerView::updateCardCount() {
    const int n = static_cast<int>(mCards.size());
    const bool shown = !isHuman() && n > 0 && mPlayerInfoView->visible();
    mCountBadge->setVisible(shown);
    if (!shown) {
        mCountBadge->removeFromParent();
        return;
    }
    const std::string count = std::to_string(n);
    mCountField->setText(count);
    constexpr float PAD_X = 3.0f, PAD_Y = 0.0f;
    const float w = mCountField->width(), h = mCountField->height();
    mCountField->setX(PAD_X);
    mCountField->setY(PAD_Y);
    mCountBg->setRectSize(std::max(w + 2 * PAD_X, h + 2 * PAD_Y), h + 2 * PAD_Y);
    mCountField->setX(0.5f * (mCountBg->rectWidth() - w));
    mCountBadge->setPivotX(0.5f * mCountBg->rectWidth());
    mCountBadge->setPivotY(0.5f * mCountBg->rectHeight());
    // Upright and at its own size whatever the seat's turn and scale.
    mCountBadge->setScaleX(scaleX() != 0 ? 1.0f / scaleX() : 1.0f);
    mCountBadge->setScaleY(scaleY() != 0 ? 1.0f / scaleY() : 1.0f);
    mCountBadge->setRotation(-rotation());
    // Far enough in that the whole badge lies inside the window on a side seat, whose origin is on the
    // window's edge.
    const float side = std::fabs(std::sin(rotation()));
    const float halfReach = 0.5f * (side * mCountBg->rectWidth() + (1.0f - side) * mCountBg->rectHeight());
    const float seatScale = std::fabs(scaleY()) > 0 ? std::fabs(scaleY()) : 1.0f;
    // A top seat's on the outer half of the middle card, away from its label below the fan.
    const bool top = std::fabs(std::cos(rotation()) + 1.0f) < 1e-3f;
    mCountBadge->setX(0.0f);
    mCountBadge->setY(top ? COUNT_RISE : -std::max(COUNT_RISE, (halfReach + COUNT_MARGIN) / seatScale));
    mCountBadge->setAccessible("status", TextFormat::format(_("{0}枚"), {count}));
    addChild(mCountBadge);
    addChild(mPlayerInfoView);
}

void PlayerView::effectGlow(bool val) {
    if (val)
        setFilter(Filter::makeGlow(0xFFFFFF, 0.9f, 2.0f, 2.0f, 2.0f));
    else
        clearFilters();
}

void PlayerView::setTurn(bool val) {
    mTurn = val;
    effectGlow(val);
    mPlayerInfoView->setTurn(val);
}

void PlayerView::setGrayCard(bool val) {
    for (const auto& card : mCards)
        card->setGray(val);
}

void PlayerView::reset() {
    setTurn(false);
    for (const auto& card : mCards)
        if (card->parent() == this) removeChild(card.get());
    mCards.clear();
    setScale(1);
    setRotation(0);
    hidePlayerViewInfo();
}

}  // namespace talvane
