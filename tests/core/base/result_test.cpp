// A value made or the failure that kept it from being made, never both and never neither.
#include "base/result.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/qt_printers.h"

namespace vudad {
namespace {

// Each case checks that ok() and status().ok() agree and that a failure keeps its code, message
// and shown flag unchanged.
TEST(Result, CarriesTheValueOrTheFailure) {
  struct Case {
    const char* what;
    Result<int> made;
    bool ok;
    int value;  // when ok
    // code is 0 for a value; a Result built from Status::Ok() is expected to be a failure with
    // code 1, since an ok status holds no value.
    int code;
    // shown is true only for a status made with Status::Reported and false for Status::Error.
    bool shown;
    QString message;
  } cases[] = {
      {"a value", Result<int>(42), true, 42, 0, false, {}},
      {"zero is a value too", Result<int>(0), true, 0, 0, false, {}},
      {"-1 is a value too", Result<int>(-1), true, -1, 0, false, {}},
      {"a failure not told", Result<int>(Status::Error(9, "Fout")), false, 0, 9, false, "Fout"},
      {"a failure told", Result<int>(Status::Reported(8, "Gemeld")), false, 0, 8, true, "Gemeld"},
      {"an ok status is no value", Result<int>(Status::Ok()), false, 0, 1, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.made.ok(), c.ok);
    EXPECT_EQ(c.made.status().ok(), c.ok);
    EXPECT_EQ(c.made.status().code(), c.code);
    EXPECT_EQ(c.made.status().shown(), c.shown);
    EXPECT_EQ(c.made.status().message(), c.message);
    // value() and operator* are read only in the ok cases.
    if (c.ok) {
      EXPECT_EQ(c.made.value(), c.value);
      EXPECT_EQ(*c.made, c.value);
    }
  }
}

TEST(Result, KeepsTheEngineCodeAndMovesValuesOut) {
  // The engine code added to the Status survives its conversion into a Result<QString>.
  const Result<QString> failed = Status::Error(9, "mislukt").WithEngineCode(0x80004005);
  EXPECT_EQ(failed.status().engineCode(), 0x80004005u);

  struct Base {
    virtual ~Base() = default;
    virtual int n() const { return 1; }
  };
  struct Derived : Base {
    int n() const override { return 2; }
  };
  // A pointer to a derived type comes back as the base it is declared with.
  Result<std::unique_ptr<Base>> made = std::make_unique<Derived>();
  ASSERT_TRUE(made.ok());
  EXPECT_EQ((*made)->n(), 2);
  // Moving the value out hands over the pointer, and the object behind it still reports its
  // Derived result 2.
  std::unique_ptr<Base> taken = std::move(made).value();
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->n(), 2);

  // operator-> reaches members of the held value, here the length of "tekst".
  Result<QString> text = QStringLiteral("tekst");
  EXPECT_EQ(text->size(), 5);
}

}  // namespace
}  // namespace vudad
