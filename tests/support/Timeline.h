// Checks a timed step on both sides of its deadline, in game time from the last mark():
// not yet 1.5 frames before it, done 1.5 frames after.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "support/TestWorld.h"

namespace sd::test {

class Timeline {
public:
    explicit Timeline(TestWorld& tw) : tw_(tw) { mark(); }
    void mark() { origin_ = tw_.now(); }
    double origin() const { return origin_; }
    void expectAt(double at, const std::function<bool()>& happened, const char* what) {
        tw_.runTo(origin_ + at - kMargin);
        EXPECT_FALSE(happened()) << what << " before " << at << " s";
        tw_.runTo(origin_ + at + kMargin);
        EXPECT_TRUE(happened()) << what << " at " << at << " s";
    }

private:
    static constexpr double kMargin = 1.5 * TestWorld::kDt;
    TestWorld& tw_;
    double origin_ = 0.0;
};

}  // namespace sd::test
