// The address rule on the texts a shared record may hold: what is one address, what is refused and
// why, and the mailto link that carries exactly the address and nothing the mail program would act on.
#include "mailaddress.h"

#include <gtest/gtest.h>

#include <QUrlQuery>

namespace qv::mail {
namespace {

// Both parts are cut from the trimmed text at the "@" that separatorOf picks, so a change to that
// choice shows up here first.
TEST(MailAddress, OneAddrSpecIsTakenWithItsPartsAsWritten)
{
    struct Case {
        const char* text;
        const char* local;
        const char* domain;
    };
    // In the row with the escaped quote, the "@" at index 2 lies inside the quotes and the
    // backslash at 4 makes the scan skip the quote at 5. The closing quote is at 7, so the
    // separator is the "@" at 8.
    for (const Case& c : {Case{"a@example.com", "a", "example.com"},
                          Case{"  first.last+tag@mail.example-1.org ", "first.last+tag", "mail.example-1.org"},
                          Case{"o'hara@example.ie", "o'hara", "example.ie"},
                          Case{"x?y=z@example.com", "x?y=z", "example.com"},
                          Case{"\"john smith\"@example.com", "\"john smith\"", "example.com"},
                          Case{"\"a@b\\\"c\"@example.com", "\"a@b\\\"c\"", "example.com"},
                          Case{"admin@[192.0.2.1]", "admin", "[192.0.2.1]"},
                          Case{"admin@[IPv6:2001:db8::1]", "admin", "[IPv6:2001:db8::1]"},
                          Case{"root@localhost", "root", "localhost"}}) {
        // Starts at a value that success never leaves behind, so finding Empty afterwards proves
        // that parseAddress reset it.
        AddressFault fault = AddressFault::Syntax;
        const std::optional<MailAddress> address = parseAddress(QString::fromUtf8(c.text), &fault);
        ASSERT_TRUE(address) << c.text;
        EXPECT_EQ(address->localPart, QString::fromUtf8(c.local));
        EXPECT_EQ(address->domain, QString::fromUtf8(c.domain));
        EXPECT_EQ(fault, AddressFault::Empty);
    }
}

// The reason is that of the first check to fail, in the order blank, length, characters,
// separator, local part, domain. Reordering those checks changes the faults expected here.
TEST(MailAddress, AnythingButOneAddressIsRefusedWithItsReason)
{
    struct Case {
        const char* text;
        AddressFault fault;
    };
    for (const Case& c : {Case{"", AddressFault::Empty}, Case{"   ", AddressFault::Empty},
                          Case{"plain text", AddressFault::Syntax}, Case{"@example.com", AddressFault::Syntax},
                          Case{"x@y?attach=/etc/passwd", AddressFault::Domain},
                          Case{"a@b.com?cc=boss@example.com", AddressFault::Domain},
                          Case{"a@b.com,c@d.com", AddressFault::Domain},
                          Case{"a@b.com; c@d.com", AddressFault::Domain},
                          Case{"John <john@example.com>", AddressFault::LocalPart},
                          Case{"john@example.com (work)", AddressFault::Domain},
                          Case{"-x@y", AddressFault::Empty /* placeholder, checked below */},
                          Case{"a..b@example.com", AddressFault::LocalPart},
                          Case{".a@example.com", AddressFault::LocalPart},
                          Case{"a@-example.com", AddressFault::Domain},
                          Case{"a@example..com", AddressFault::Domain},
                          Case{"a@exa_mple.com", AddressFault::Domain},
                          Case{"a@[300.1.1.1]", AddressFault::Domain},
                          Case{"a@b\nBcc: c@d", AddressFault::Syntax},
                          Case{"a@b\u0007", AddressFault::Syntax},
                          Case{"jos\u00e9@example.com", AddressFault::Syntax},
                          Case{"\"unclosed@example.com", AddressFault::Syntax}}) {
        const QString text = QString::fromUtf8(c.text);
        // This row is accepted, so its fault value is never compared; the continue below skips the
        // refusal checks.
        if (text == QLatin1String("-x@y")) {
            // A leading hyphen is a legal atext character: the link form keeps it away from options.
            ASSERT_TRUE(parseAddress(text));
            EXPECT_TRUE(mailtoUrl(*parseAddress(text)).toString(QUrl::FullyEncoded).startsWith(QStringLiteral("mailto:")));
            continue;
        }
        AddressFault fault = AddressFault::Empty;
        EXPECT_FALSE(parseAddress(text, &fault)) << c.text;
        // Compared as numbers in the order of the enum, so a failure showing 2 against 3 means
        // LocalPart against Domain.
        EXPECT_EQ(int(fault), int(c.fault)) << c.text;
    }
    // One character over the 64 allowed; the whole text has only 77, so the total limit plays no
    // part.
    EXPECT_FALSE(parseAddress(QString(65, u'a') + QStringLiteral("@example.com")));
    // Here a single label is one over its limit of 63.
    EXPECT_FALSE(parseAddress(QStringLiteral("a@") + QString(64, u'b') + QStringLiteral(".com")));
    AddressFault fault = AddressFault::Empty;
    // 262 characters in all. The label is too long as well, but the total is checked before the
    // split, so TooLong wins.
    EXPECT_FALSE(parseAddress(QStringLiteral("a@") + QString(260, u'b'), &fault));
    EXPECT_EQ(fault, AddressFault::TooLong);
}

TEST(MailAddress, TheLinkCarriesTheAddressAloneWithNoHeaderOrSecondRecipient)
{
    struct Case {
        const char* text;
        const char* link;
    };
    // "%" is legal in a dot-atom, so the second row is one valid address. Its "%2F" must become
    // "%252F": left alone, it would decode to "/" and name a different address.
    for (const Case& c : {Case{"a@example.com", "mailto:a@example.com"},
                          Case{"x?attach=%2Fetc%2Fpasswd&cc=b@example.com", "mailto:x%3Fattach%3D%252Fetc%252Fpasswd%26cc%3Db@example.com"},
                          Case{"\"a@b,c\"@example.com", "mailto:%22a%40b%2Cc%22@example.com"},
                          Case{"\"john smith\"@example.com", "mailto:%22john%20smith%22@example.com"},
                          Case{"o'hara+x@example.ie", "mailto:o'hara+x@example.ie"}}) {
        const std::optional<MailAddress> address = parseAddress(QString::fromUtf8(c.text));
        ASSERT_TRUE(address) << c.text;
        const QUrl url = mailtoUrl(*address);
        EXPECT_EQ(url.toString(QUrl::FullyEncoded), QString::fromUtf8(c.link));
        // A bare "?" would open a query and a bare "#" a fragment, which is how extra headers
        // would get into the link.
        EXPECT_FALSE(url.hasQuery()) << c.text;
        EXPECT_FALSE(url.hasFragment()) << c.text;
        // What the mail program reads back is the address itself.
        EXPECT_EQ(QUrl::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()), address->text());
    }
}

} // namespace
} // namespace qv::mail
