// A text drawing test over a data root of its own (TestDataRoot, named after the suite and the
// test). A test writes its files, then starts the file system; tear-down ends it and removes the
// test's folder before the drawing set-up goes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/files/test_data_root.h"
#include "engine/graphics/text_layout_fixture.h"

class FileRootGlTest : public TextGlTest {
protected:
    void SetUp() override {
        TextGlTest::SetUp();
        if (IsSkipped()) return;
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_.emplace(std::string(test->test_suite_name()) + "." + test->name());
    }
    void TearDown() override {
        root_.reset();
        TextGlTest::TearDown();
    }
    // A file under the data root, by its path there ("ui/a" is fsroot/ui/a).
    void write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        root_->write("/" + path, bytes);
    }

    std::optional<TestDataRoot> root_;
};
