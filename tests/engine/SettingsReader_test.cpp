#include <gtest/gtest.h>

#include "engine/Settings.h"

namespace sd {
namespace {

// The reader keeps what it read until the store changes: every kind of change must show.
TEST(IntSettingReader, FollowsEveryWriteAndEveryStore) {
    MemorySettings a, b;
    IntSettingReader sound("sound", 7);
    EXPECT_EQ(sound.read(a), 7) << "never written: the default";
    a.setInt("other", 1);
    EXPECT_EQ(sound.read(a), 7);
    a.setInt("sound", 1);
    EXPECT_EQ(sound.read(a), 1);
    a.setFloat("sound", 2.5f);
    EXPECT_EQ(sound.read(a), 2) << "a real, read as an int";
    a.replaceAll({{"sound", 3}});
    EXPECT_EQ(sound.read(a), 3) << "a load from storage";
    b.setInt("sound", 4);
    EXPECT_EQ(sound.read(b), 4) << "another store";
    EXPECT_EQ(sound.read(a), 3) << "and back";
    MemorySettings fresh;
    EXPECT_EQ(sound.read(fresh), 7) << "a new store is new to the reader, wherever it lives";
}

}  // namespace
}  // namespace sd
