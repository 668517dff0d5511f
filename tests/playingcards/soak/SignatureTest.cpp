// The engine's behaviour signature (the benchmark's): 2000 seeded games under each rule set must finish in
// the reference orders with the reference total score, so any change of a rule or of the computer players'
// choices fails here and not only in a benchmark printout.
#include <gtest/gtest.h>

#include <cstdio>

#include "EngineFixture.hpp"
#include "signature/EngineSignature.hpp"

namespace talvane::test {
namespace {

std::string describe(const EngineSignature::Result& r) {
    char text[96];
    std::snprintf(text, sizeof text, "games %d, finishing orders %016llx, total score %.0f", r.played,
                  static_cast<unsigned long long>(r.finishingOrders), r.totalScore);
    return text;
}

class SignatureTest : public ::testing::Test {
  protected:
    void SetUp() override { GetText::reset(); }
    void TearDown() override { resetStores(); }
};

TEST_F(SignatureTest, BothRuleSetsPlayTheReferenceGames) {
    const struct {
        const char* name;
        EngineSignature::Rules rules;
        EngineSignature::Result reference;
    } cases[] = {
        {"default rules", EngineSignature::DEFAULT_RULES, EngineSignature::DEFAULT_RULES_REFERENCE},
        {"2 Jokers, tunnels", EngineSignature::JOKERS_AND_TUNNELS,
         EngineSignature::JOKERS_AND_TUNNELS_REFERENCE},
    };
    for (const auto& c : cases) {
        const EngineSignature::Result got = EngineSignature::run(c.rules);
        EXPECT_EQ(describe(got), describe(c.reference)) << c.name;
    }
}

TEST_F(SignatureTest, StrongPlayPlaysTheReferenceGames) {
    const EngineSignature::Result got = EngineSignature::runStrong();
    EXPECT_EQ(describe(got), describe(EngineSignature::STRONG_REFERENCE));
}

}  // namespace
}  // namespace talvane::test
