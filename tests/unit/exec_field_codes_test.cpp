#include "platform/system/detail/exec_field_codes.h"

#include <gtest/gtest.h>

namespace {

TEST(ExecFieldCodes, FileCodesPassIntactOnlyOutsideQuotes) {
  struct Case {
    const char *exec;
    bool unquoted;
  };
  const Case cases[] = {
      {"editor %f", true},
      {"editor --file=%F -- %u %U", true},
      {"\"/opt/my editor/ed\" --title \"a 'b'\" %f", true},
      {"ed \"50%%\" %i %c %k %f", true},
      {"ed --name='%c' \"%k\" %f", true}, // codes that carry no path
      {"ed %%f '%%u'", true},             // a percent sign, then a letter
      {"ed a\\ b %f", true},              // an escaped blank
      {"ed \"a\\\"b\" %f", true},         // an escaped quote inside quotes
      {"ed", true},
      {"\"editor\" \"%f\"", false},
      {"sh -c \"editor %f\"", false},
      {"sh -c 'editor %f'", false},
      {"sh -c \"editor \\\"%u\\\"\"", false},
      {"sh -c 'editor \"%F\"'", false},
      {"ed \\%f", false}, // the pasted quote would be escaped
      {"ed 'it''s %U'", false},
  };
  for (const Case &c : cases) EXPECT_EQ(exec_file_codes_unquoted(c.exec), c.unquoted) << c.exec;
}

} // namespace
