/*
 * Checks the runtime error words through the FreshLayer fixture's words() and test backend.
 * runtime_error_raise records a pending error and sets the event flag. statement_check later shows
 * that error in a box, clears it, and then continues, stops the program thread, or first waits
 * while suspended. Messages for error numbers are checked against a table. The critical numbers
 * end the process with status 0, so their death tests run in a child and match the box text in the
 * child's error output.
 */
#include "platform/runtime/errors.h"

#include "support/fresh_layer.h"

#include <csignal>

namespace {

class Errors : public FreshLayer {};

// Only the first error is kept: clearing the event flag between the two raises shows that the
// second raise neither replaces the pending number nor sets the flag again.
TEST_F(Errors, FirstErrorWinsAndSetsTheEventFlag) {
  runtime_error_raise(53);
  EXPECT_EQ(words().pending_error, 53);
  EXPECT_EQ(words().event_flag, 1);
  words().event_flag = 0;
  runtime_error_raise(52);
  EXPECT_EQ(words().pending_error, 53);
  EXPECT_EQ(words().event_flag, 0);
}

// Any number below one, INT32_MIN included, is recorded as 5.
TEST_F(Errors, NumbersBelowOneCountAsFive) {
  for (int32_t n : {0, -1, INT32_MIN}) {
    words().pending_error = 0;
    runtime_error_raise(n);
    EXPECT_EQ(words().pending_error, 5);
  }
}

// The caption is "Unhandled Error #" followed by the number. The text gives the line, the message
// and a question, and the check stores the line in error_line while clearing both the error and
// the event flag.
TEST_F(Errors, CheckShowsTheBoxWithLineAndMessage) {
  runtime_error_raise(53);
  statement_check(146);
  ASSERT_EQ(backend->boxes.size(), 1u);
  EXPECT_EQ(backend->boxes[0].caption, "Unhandled Error #53");
  EXPECT_EQ(backend->boxes[0].text, "Line:146\nFile not found\nContinue?");
  EXPECT_EQ(words().pending_error, 0);
  EXPECT_EQ(words().event_flag, 0);
  EXPECT_EQ(words().error_line, 146);
}

// With no pending error the check shows nothing, but it still clears a set event flag.
TEST_F(Errors, CheckWithoutAnErrorShowsNothing) {
  words().event_flag = 1;
  statement_check(117);
  EXPECT_TRUE(backend->boxes.empty());
  EXPECT_EQ(words().event_flag, 0);
}

// Queuing a false answer makes the box answer No; the check then sets stop_flag and throws
// ProgramStopped.
TEST_F(Errors, NoStopsTheProgramThread) {
  backend->box_answers = {false};
  runtime_error_raise(62);
  EXPECT_THROW(statement_check(244), ProgramStopped);
  EXPECT_EQ(words().stop_flag, 1);
}

// With stop_all_flag set, the check throws without showing any box, even though an error is
// pending.
TEST_F(Errors, CheckStopsForGoodOnceTheShutdownHasBegun) {
  words().stop_all_flag = 1;
  runtime_error_raise(53);
  EXPECT_THROW(statement_check(146), ProgramStopped);
  EXPECT_TRUE(backend->boxes.empty());
}

// The backend's virtual clock reaches 250 ms, where a scheduled callback clears suspend_flag; the
// check returns only then, so the clock reads exactly 250.
TEST_F(Errors, CheckWaitsWhileSuspended) {
  words().suspend_flag = 1;
  words().event_flag = 1;
  backend->at(250, [this] { words().suspend_flag = 0; });
  statement_check(298);
  EXPECT_EQ(backend->clock_ms(), 250u);
}

// Numbers without a message of their own, such as 1 and 999, give "Unprintable error".
TEST_F(Errors, Messages) {
  struct Case {
    int32_t number;
    const char *message;
  };
  for (const Case &c : {Case{5, "Illegal function call"}, Case{6, "Overflow"}, Case{52, "Bad file name or number"},
                        Case{53, "File not found"}, Case{54, "Bad file mode"}, Case{55, "File already open"},
                        Case{62, "Input past end of file"}, Case{64, "Bad file name"}, Case{68, "Device unavailable"},
                        Case{70, "Permission denied"}, Case{75, "Path/File access error"}, Case{76, "Path not found"},
                        Case{258, "Invalid handle"}, Case{1, "Unprintable error"}, Case{999, "Unprintable error"}})
    EXPECT_EQ(runtime_error_message(c.number), c.message) << c.number;
}

using ErrorsDeathTest = Errors;

// 259, 260 and 11 have their own texts, while 257, 502 and 518 all show Out of memory under
// different critical numbers.
TEST_F(ErrorsDeathTest, CriticalErrorsShowTheirBoxAndExitWithZero) {
  struct Case {
    int32_t number;
    const char *box;
  };
  for (const Case &c : {Case{259, "Critical Error: Cannot find dynamic library file"},
                        Case{260, "Critical Error: Sub/Function does not exist in dynamic library"},
                        Case{11, "Critical Error: Division by zero"}, Case{257, "Critical Error #1: Out of memory"},
                        Case{502, "Critical Error #2: Out of memory"}, Case{518, "Critical Error #18: Out of memory"}})
    EXPECT_EXIT(runtime_error_raise(c.number), testing::ExitedWithCode(0), c.box) << c.number;
}

// A pending 53 does not hold back a critical error: the critical raise ends the process at once.
TEST_F(ErrorsDeathTest, CriticalErrorsDoNotWaitForAPendingOne) {
  runtime_error_raise(53);
  EXPECT_EXIT(runtime_error_raise(259), testing::ExitedWithCode(0), "Cannot find dynamic library file");
}

// With runtime_fpe_handler installed, raising SIGFPE ends the child the same way critical error 11
// does.
TEST_F(ErrorsDeathTest, ArithmeticFaultEndsThroughBoxEleven) {
  EXPECT_EXIT(
      {
        std::signal(SIGFPE, runtime_fpe_handler);
        std::raise(SIGFPE);
      },
      testing::ExitedWithCode(0), "Critical Error: Division by zero");
}

} // namespace
