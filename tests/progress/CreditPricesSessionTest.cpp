// The progress store charges what the help and skip buttons are enabled for.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameFolders.h"
#include "progress/CreditPrices.h"
#include "progress/Session.h"

// Each action goes through the session and the balance it leaves is compared with the price from
// CreditPrices, so the two cannot drift apart unnoticed.
TEST(CreditPrices, TheStoreChargesThePriceOfEachPurchase) {
    struct Case {
        const char* name;
        std::function<void(Session&)> buy;
        int price;
    };
    const std::vector<Case> cases = {
        {"hint 1", [](Session& s) { s.useHint(1); }, CreditPrices::hintPrice(1)},
        {"hint 2", [](Session& s) { s.useHint(2); }, CreditPrices::hintPrice(2)},
        {"hint 3", [](Session& s) { s.useHint(3); }, CreditPrices::hintPrice(3)},
        {"skip", [](Session& s) { s.skip(1); }, CreditPrices::SKIP_PRICE},
    };
    testsupport::GameFolders folders;
    Session* session = Session::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Refilled for each case: the four prices add up to 4 + 5 + 6 + 8 = 23, so a single
        // balance of 20 would not cover them all.
        session->setCredits(20);
        c.buy(*session);
        EXPECT_EQ(session->credits, 20 - c.price);
    }
}
