/*
 * Tests how one web address is cut out of a free text, and the stricter check that accepts only
 * http and https addresses with a host.
 */
#include "inspector/web_address.h"

#include <gtest/gtest.h>

using namespace vudad;

namespace {

struct Case {
  const char* text;
  const char* rest;  // the text shown
  const char* url;   // the address opened; empty: none
};

const Case kCases[] = {
    // A name with its address in parentheses: the parentheses go too.
    {"Jan Peeters (https://www.merovald.be/bron)", "Jan Peeters", "https://www.merovald.be/bron"},
    {"Jan Peeters (www.merovald.be) en Marie", "Jan Peeters en Marie", "https://www.merovald.be"},
    {"Werkgroep Merovald www.merovald.be", "Werkgroep Merovald", "https://www.merovald.be"},
    {"http://example.be/a?b=1 Jan", "Jan", "http://example.be/a?b=1"},
    {"HTTPS://Example.BE/x", "", "https://example.be/x"},
    // The address ends before a blank or ")".
    {"zie http://a.be/x) verder", "zie ) verder", "http://a.be/x"},
    // Refused: shown as they are, never opened.
    {"C:\\bronnen\\http\\akte.txt", "C:\\bronnen\\http\\akte.txt", ""},
    {"/home/jan/http:/bron.txt", "/home/jan/http:/bron.txt", ""},
    {"javascript:alert('http://x.be')", "javascript:alert('http://x.be')", ""},
    {"javascript:alert(1)", "javascript:alert(1)", ""},
    {"file:///etc/passwd", "file:///etc/passwd", ""},
    {"http://", "http://", ""},
    {"http://exa\"mple.be", "http://exa\"mple.be", ""},
    {"http://a.be\\..\\x", "http://a.be\\..\\x", ""},
    {"www.", "www.", ""},
    {"Jan Peeters", "Jan Peeters", ""},
    {"", "", ""},
};

TEST(WebAddress, CutsOneCheckedAddressOutOfAText) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const CutAddress cut = CutWebAddress(QString::fromUtf8(c.text));
    EXPECT_EQ(cut.text, QString::fromUtf8(c.rest));
    EXPECT_EQ(cut.url.toString(), QString::fromUtf8(c.url));
    // The address is valid exactly when a case expects one.
    EXPECT_EQ(cut.url.isValid(), *c.url != '\0');
  }
}

// Other schemes, an empty host, a blank or ".." in the host, and an address without a scheme are
// all refused.
TEST(WebAddress, StrictUrlsAreHttpOrHttpsWithAHost) {
  EXPECT_TRUE(StrictWebUrl("https://www.merovald.be").isValid());
  EXPECT_TRUE(StrictWebUrl("http://192.168.1.2:8080/x").isValid());
  for (const char* bad : {"ftp://a.be", "https:///x", "https://a b.be", "mailto:a@b.be", "https://a..be", "a.be"})
    EXPECT_FALSE(StrictWebUrl(QString::fromUtf8(bad)).isValid()) << bad;
}

}  // namespace
