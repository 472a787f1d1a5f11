/*
 * Checks that tr matches a whole text exactly and returns it unchanged on a miss, and that
 * set_translations replaces the shared table.
 */
#include "core/support/translate.h"

#include <gtest/gtest.h>

namespace lab {
namespace {

TEST(Translate, ExactWholeTextLookupAndRemoval) {
  set_translations(R"({"Run":"Εκτέλεση","New Scene":"Νέα σκηνή"})");
  EXPECT_EQ(tr("Run"), "Εκτέλεση");
  EXPECT_EQ(tr("run"), "run");
  EXPECT_EQ(tr("Run "), "Run ");
  EXPECT_EQ(tr("New Scene"), "Νέα σκηνή");

  // Anything but an object of strings removes the table.
  for (const char* bad : {"[]", R"({"Run":1})", "not json", ""}) {
    // Loaded afresh each time, so that an earlier bad input cannot account for the miss.
    set_translations(R"({"Run":"Εκτέλεση"})");
    set_translations(bad);
    EXPECT_EQ(tr("Run"), "Run") << bad;
  }
  set_translations("{}");
  EXPECT_EQ(tr("Run"), "Run");
}

}  // namespace
}  // namespace lab
