/*
 * Checks fault settings, the injector that applies them and the connect record that carries a
 * user, lobby and token, all through direct calls with no network or clock. A setting text is
 * either parsed whole or refused with an error. The injector turns settings and a seed into
 * decisions: dropReceived for what comes in, schedule for the delay and copies of what goes out.
 * Draws belong to a link and repeat for the same seed, so two injectors can be compared step by
 * step.
 */
#include "platform/net/fault_injector.h"
#include "platform/net/connect_record.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace net = platform::net;

TEST(FaultInjector, ParsesEveryKeyOfTheSetting) {
    std::string error;
    auto settings =
        net::parseFaultSettings("loss=0.3,delay=40,jitter=30,reorder=0.05,dup=0.02,seed=7", &error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(
        *settings,
        (net::FaultSettings{
            .loss = 0.3, .reorder = 0.05, .dup = 0.02, .delayMs = 40, .jitterMs = 30, .seed = 7}));
    // An empty text is valid and means no faults, not an error.
    EXPECT_EQ(net::parseFaultSettings("", &error), net::FaultSettings{});
    // This is 2^64 - 1, the largest seed that fits; the next number up is among the refused texts
    // below.
    EXPECT_EQ(net::parseFaultSettings("seed=18446744073709551615", &error)->seed, UINT64_MAX);
}

TEST(FaultInjector, RefusesMalformedSettingsNamingTheFault) {
    // Covers values just outside a range, missing values, stray or wrong separators, fractions and
    // exponents where a whole number is due, an unknown key, a repeated key and a leading space.
    // The nan case matters because a range test made of plain comparisons is false for it on both
    // sides.
    const char* bad[] = {"loss=1.5",    "loss=-0.1",         "loss=",
                         "loss",        "loss=0.3,",         ",loss=0.3",
                         "delay=10001", "delay=-1",          "jitter=1.5",
                         "dup=abc",     "seed=1e3",          "seed=18446744073709551616",
                         "speed=3",     "loss=0.1,loss=0.2", "loss=0.1;delay=3",
                         "loss=nan",    " loss=0.1"};
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(net::parseFaultSettings(text, &error)) << text;
        EXPECT_NE(error.find("bad network fault"), std::string::npos) << text;
    }
}

TEST(FaultInjector, EnvironmentSettingIsParsedStrictly) {
    ::setenv(net::kFaultsVariable, "loss=0.25,seed=3", 1);
    EXPECT_EQ(net::faultSettingsFromEnvironment(), (net::FaultSettings{.loss = 0.25, .seed = 3}));
    ::setenv(net::kFaultsVariable, "loss=2", 1);
    // A bad value gives no settings at all, while an unset variable gives the defaults, so a
    // caller can tell a mistake from an absent setting.
    EXPECT_FALSE(net::faultSettingsFromEnvironment());
    ::unsetenv(net::kFaultsVariable);
    EXPECT_EQ(net::faultSettingsFromEnvironment(), net::FaultSettings{});
}

TEST(FaultInjector, SameSeedSameDecisionsAndLinksDrawApart) {
    net::FaultSettings settings{.loss = 0.5, .dup = 0.5, .delayMs = 10, .jitterMs = 50, .seed = 9};
    net::FaultInjector first(settings), second(settings);
    std::string trace[2];
    for (int i = 0; i < 200; ++i) {
        // The second injector serves another link in between: the first link's draws stay.
        second.dropReceived(77);
        for (int k = 0; k < 2; ++k) {
            net::FaultInjector& injector = k ? second : first;
            auto plan = injector.schedule(5, net::SendType::Unreliable);
            trace[k] += std::to_string(injector.dropReceived(5)) + ":" +
                        std::to_string(plan.delayMs[0]) + ":" + std::to_string(plan.copies) + ",";
        }
    }
    EXPECT_EQ(trace[0], trace[1]);
    auto counts = first.counts();
    // 200 draws at 0.5 give 100 losses on average with a standard deviation of about 7, so 60 to
    // 140 leaves more than five deviations on each side.
    EXPECT_GT(counts.lost, 60u);
    EXPECT_LT(counts.lost, 140u);
    EXPECT_GT(counts.duplicated, 60u);
    EXPECT_NE(first.summary().find("lost="), std::string::npos);
}

TEST(FaultInjector, ReliablePacketsAreOnlyLateAndLinksKeepTheirOwnSettings) {
    // Reorder and dup of 1 would strike every packet they apply to, so a single copy each time
    // shows that reliable ones are exempt. The delay stays within 40 and 40 + 30 = 70 ms.
    net::FaultInjector injector({.reorder = 1, .dup = 1, .delayMs = 40, .jitterMs = 30, .seed = 1});
    for (int i = 0; i < 100; ++i) {
        auto plan = injector.schedule(5, net::SendType::Reliable);
        EXPECT_EQ(plan.copies, 1);
        EXPECT_GE(plan.delayMs[0], 40u);
        EXPECT_LE(plan.delayMs[0], 70u);
    }
    EXPECT_EQ(injector.counts().duplicated, 0u);
    // Changes link 6 only; link 5 keeps the injector's own settings, which have no loss.
    injector.setLink(6, net::Direction::Incoming, {.loss = 1});
    EXPECT_TRUE(injector.dropReceived(6));
    EXPECT_FALSE(injector.dropReceived(5));
    injector.setBlackhole(5, true);
    EXPECT_TRUE(injector.dropReceived(5));
    // The drop on link 6 came from loss and is not counted here.
    EXPECT_EQ(injector.counts().blackholed, 1u);
}

TEST(FaultInjector, ConnectRecordRoundTripsAndRefusesAnythingElse) {
    net::PeerIdentity identity{76561198000000501ull, 0x1122334455667788ull, "secret-token"};
    auto bytes = net::encodeConnectRecord(identity);
    // The record is a head of fixed size followed by the token's bytes, with nothing after them.
    // That is why one byte more or one byte less is refused below.
    ASSERT_EQ(bytes.size(), net::kConnectRecordHeadBytes + identity.token.size());
    auto back = net::decodeConnectRecord(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->user, identity.user);
    EXPECT_EQ(back->lobby, identity.lobby);
    EXPECT_EQ(back->token, identity.token);
    auto longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(net::decodeConnectRecord(longer));
    EXPECT_FALSE(net::decodeConnectRecord({bytes.data(), bytes.size() - 1}));
    auto badMagic = bytes;
    badMagic[0] ^= 1;
    EXPECT_FALSE(net::decodeConnectRecord(badMagic));
    // An empty token does not survive the round trip, nor does one of 65 characters.
    EXPECT_FALSE(net::decodeConnectRecord(net::encodeConnectRecord({1, 2, ""})));
    EXPECT_FALSE(net::decodeConnectRecord(net::encodeConnectRecord({1, 2, std::string(65, 'x')})));
}
