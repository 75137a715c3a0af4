// Write failures of the stream on the native build: the full device refuses every byte, so the
// buffer write-out and the final flush fail, close the file and report a write error. And the
// file layer's record of a flush, which the save tests read as "this file reached the disk".
#include "core/file_calls_test_util.h"
#include "core/platform.h"
#include "stream_test_util.h"

namespace {

TEST_F(StreamTest, WriteErrorClosesTheFile) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // A failure when a full buffer is written out.
  ASSERT_EQ(StreamOpenWrite(u"/dev/full", 0, 99), 0);
  Bytes data(4097, 0x41);
  EXPECT_EQ(StreamWriteBytes(data.data(), 4096), 0);
  EXPECT_EQ(StreamWriteByte(1), STREAM_ERR_WRITE);
  EXPECT_EQ(StreamIsOpen(), 0);
  EXPECT_EQ(StreamCloseWrite(), STREAM_ERR_NOT_OPEN);

  // A failure of the last buffer at close, with a run still held by the compressor.
  ASSERT_EQ(StreamOpenWrite(u"/dev/full", 0, 99), 0);
  StreamResetCompression();
  EXPECT_EQ(StreamWriteBytes(data.data(), 10), 0);
  EXPECT_EQ(StreamCloseWrite(), STREAM_ERR_WRITE);
  EXPECT_EQ(StreamIsOpen(), 0);
  EXPECT_EQ(StreamCloseWrite(), STREAM_ERR_NOT_OPEN);
}

// A flush is recorded only when it has reached the disk: not when the device cannot take it (a
// character device refuses fsync) nor when an armed fault fails it.
TEST(FileCallRecord, AFlushCountsOnlyWhenItSucceeded) {
  const std::string file = std::string(QUIL_TEST_BINARY_DIR) + "/flush_record.bin";
  const std::u16string path(file.begin(), file.end());
  const struct {
    const char16_t* path;
    int fault;  // arm a flush fault
    int result;
    bool recorded;
  } cases[] = {
      {path.c_str(), 0, 0, true},
      {path.c_str(), 1, -1, false},
      {u"/dev/null", 0, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.fault ? "fault " : "") << (int)c.recorded);
    int fd = WrapOpen(c.path, WRAP_O_WRONLY | WRAP_O_CREAT | WRAP_O_TRUNC, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(WrapWrite(fd, "abc", 3), 3);
    if (c.fault) SetFileFault(FILE_FAULT_FLUSH, 1);
    StartRecordingFileCalls();
    EXPECT_EQ(WrapFlushFile(fd), c.result);
    StopRecordingFileCalls();
    ClearFileFaults();
    int flushes = 0;
    for (const RecordedFileCall& call : RecordedFileCalls())
      if (call.kind == FILE_FAULT_FLUSH) flushes++;
    EXPECT_EQ(flushes, c.recorded ? 1 : 0);
    WrapClose(fd);
  }
  std::remove(file.c_str());
}

}  // namespace
