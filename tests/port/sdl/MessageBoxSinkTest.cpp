// The platform's message box sets a message on one line however long: the alerts' texts
// are broken at their spaces first, so a long one stays on the screen.
#include "port/sdl/MessageBoxSink.h"

#include <gtest/gtest.h>

TEST(MessageBoxSinkTest, LongMessagesAreBrokenAtSpacesIntoShortLines)
{
    struct Case {
        const char* text;
        size_t columns;
        const char* wrapped;
    };
    const Case cases[] = {
        {"", 10, ""},
        {"fits on one", 11, "fits on one"},
        {"one more than fits", 17, "one more than\nfits"},
        {"aaa bbb ccc ddd eee", 7, "aaa bbb\nccc ddd\neee"},
        // A line break of its own starts the count again.
        {"first line\nsecond one here", 12, "first line\nsecond one\nhere"},
        // A word longer than a line stands whole on a line of its own.
        {"in /a/very/long/folder/name here", 10, "in\n/a/very/long/folder/name\nhere"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapForMessageBox(c.text, c.columns), c.wrapped) << c.text;
}
