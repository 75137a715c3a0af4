// A network file named by a name that is no file on the disk (a pipe without a writer, a folder):
// the load comes back at once with the result and the message of a file it cannot open.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "core/msgbox_seam.h"
#include "core/stream.h"
#include "model/netfile.h"
#include "model/netfile_messages.h"
#include "netfile_test_util.h"
#include "not_a_file.h"

namespace {
// The load's result and the numbers of the messages it shows (from their help topics).
struct Loaded {
  int result = -1;
  std::vector<int> messages;
};
Loaded LoadAndReport(const char16_t* name) {
  MsgSeamReset();
  Loaded out;
  out.result = LoadNetworkFile(name);
  ShowLoadResultMessage(out.result);
  for (int i = 0; i < MsgSeamCallCount(); i++)
    out.messages.push_back((int)MsgSeamCall(i)->helpTopic - 50000);
  return out;
}
}  // namespace

TEST(NotAFileNetwork, TheLoadByNameGivesTheCannotOpenMessageAtOnce) {
  NetTestSetUp();
  UseFolder(OutputDir());
  const std::string path = OutputDir() + "place.nt3";
  RemoveNotAFile(path);
  Loaded missing = LoadAndReport(u"place.nt3");
  EXPECT_EQ(missing.result, NETLOAD_CANNOT_OPEN);
  EXPECT_EQ(missing.messages, std::vector<int>({105}));
  for (NotAFileKind kind : kNotAFileKinds) {
    SCOPED_TRACE(NotAFileKindName(kind));
    ASSERT_TRUE(PutNotAFile(path, kind));
    Loaded got;
    EXPECT_TRUE(ReturnsAtOnce([&] { got = LoadAndReport(u"place.nt3"); }, path));
    EXPECT_EQ(got.result, missing.result);
    EXPECT_EQ(got.messages, missing.messages);
    EXPECT_EQ(StreamIsOpen(), 0);
    RemoveNotAFile(path);
  }
  NetTestTearDown();
}
