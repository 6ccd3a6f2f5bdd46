// The packer's last step: an archive reaches its path whole or not at all.
#include "archive/archive_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "support/file_failures.h"
#include "support/test_support.h"

namespace {

// A write that fails (the file-size limit here) keeps the archive before it byte for byte, leaves
// nothing beside it, and says why.
TEST(ArchiveWriterTest, AnArchiveThatCannotBeWrittenLeavesTheOneBefore) {
    testsupport::cTempFolder folder;
    const std::string path = folder.File("arch.vorn");
    const std::vector<uint8_t> before(1000, 0x5A);
    ASSERT_TRUE(testsupport::WriteFileBytes(path, before));
    ArchiveWriteEntry root;
    root.isDirectory = true;
    ArchiveWriteEntry member;
    member.name = "member.bin";
    member.data.assign(20000, 0x33);
    root.children.push_back(member);
    std::vector<uint8_t> image;
    std::string error;
    ArchiveWriteOptions options;
    options.compress = false;
    ASSERT_TRUE(BuildArchiveImage(root, options, &image, &error)) << error;

    const child::ChildWord end = child::RunInChildSaying([&]() -> std::string {
        const std::string limited = testsupport::LimitFileSize(8192);
        if (!limited.empty()) return limited;
        std::string why;
        if (WriteArchiveFile(path, image, &why)) return "written";
        if (why.find("cannot write " + path + ": writing it beside as .arch.vorn.") ==
                std::string::npos ||
            why.find("File too large; " + path + " is as it was") == std::string::npos)
            return "the message does not say: " + why;
        return {};
    });
    EXPECT_TRUE(end.Returned()) << end.Describe();
    EXPECT_EQ(end.said, "");
    EXPECT_EQ(testsupport::ReadFileBytesOrEmpty(path), before);
    EXPECT_EQ(testsupport::FolderNames(folder.Path()), std::vector<std::string>{"arch.vorn"});

    // Without the limit it goes through.
    ASSERT_TRUE(WriteArchiveFile(path, image, &error)) << error;
    EXPECT_EQ(testsupport::ReadFileBytesOrEmpty(path), image);
}

}  // namespace
