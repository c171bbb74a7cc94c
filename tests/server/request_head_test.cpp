// Reading request heads: routing, keep-alive, incomplete and refused heads.
#include <gtest/gtest.h>

#include "server/http_request.h"

namespace {

using server::Answer;
using server::readRequestHead;
using Status = server::RequestHead::Status;
using namespace std::string_literals;

// Each row holds one complete head with the routing and connection handling it should lead to.
// Many rows change a single detail of the first: "getqsu=%79" counts because %79 decodes to y,
// while "getqsu=n&getqsu=y" gets the document because the first value decides. A body length other
// than 0, or a chunked body, is expected to end keep-alive.
TEST(RequestHead, RoutesAndKeepsConnectionsAsHttpSays) {
    struct Case {
        std::string bytes;
        Answer answer;
        bool keepAlive;
        // Rows that leave this out get false; only the HEAD row sets it.
        bool headOnly = false;
    } cases[] = {
        {"GET /go/api/apilist.php HTTP/1.1\r\nHost: x\r\n\r\n", Answer::Document, true},
        {"GET /go/api/apilist.php?getqsu=y HTTP/1.1\r\n\r\n", Answer::Count, true},
        {"GET /go/api/apilist.php?a=1&getqsu=%79 HTTP/1.1\r\n\r\n", Answer::Count, true},
        {"GET /go/api/apilist.php?getqsu=n&getqsu=y HTTP/1.1\r\n\r\n", Answer::Document, true},
        {"GET /go/api/apilist.php?getqsu HTTP/1.1\r\n\r\n", Answer::Document, true},
        {"GET /go/api/apilist%2Ephp HTTP/1.1\r\n\r\n", Answer::Document, true},
        {"HEAD /go/api/apilist.php HTTP/1.1\r\n\r\n", Answer::Document, true, true},
        {"\r\nGET /go/api/apilist.php HTTP/1.1\n\n", Answer::Document, true},
        {"GET /go/api/apilist.php HTTP/1.0\r\n\r\n", Answer::Document, false},
        {"GET /go/api/apilist.php HTTP/1.0\r\nConnection: Keep-Alive\r\n\r\n", Answer::Document, true},
        {"GET /go/api/apilist.php HTTP/1.1\r\nConnection: TE, close\r\n\r\n", Answer::Document, false},
        {"GET /go/api/apilist.php HTTP/1.1\r\nContent-Length: 5\r\n\r\n", Answer::Document, false},
        {"GET /go/api/apilist.php HTTP/1.1\r\nContent-Length: 0\r\n\r\n", Answer::Document, true},
        {"GET /go/api/apilist.php HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", Answer::Document, false},
        {"GET /go/api/../api/apilist.php HTTP/1.1\r\n\r\n", Answer::NotFound, true},
        {"GET /go/api/apilist.php/x HTTP/1.1\r\n\r\n", Answer::NotFound, true},
        {"POST /go/api/apilist.php HTTP/1.1\r\n\r\n", Answer::MethodNotAllowed, true},
        {"DELETE /other HTTP/1.1\r\n\r\n", Answer::NotFound, true},
    };
    for (const Case& c : cases) {
        // The added bytes act as the start of a pipelined request, so the parser has to find where
        // the first head ends. The limit of 8192 is far above every row and plays no part here.
        server::RequestHead head = readRequestHead(c.bytes + "GET /next", 8192);
        // The other fields are compared only for a complete head; a failure here ends the test,
        // leaving later rows unchecked.
        ASSERT_EQ(head.status, Status::Complete) << c.bytes;
        // The length covers everything up to the end of the blank line, including the empty line
        // that one row has before its request line.
        EXPECT_EQ(head.length, c.bytes.size()) << c.bytes;
        EXPECT_EQ(head.answer, c.answer) << c.bytes;
        EXPECT_EQ(head.keepAlive, c.keepAlive) << c.bytes;
        EXPECT_EQ(head.headOnly, c.headOnly) << c.bytes;
    }
}

TEST(RequestHead, WaitsForTheBlankLineAndRefusesWhatCannotBeAHead) {
    struct Case {
        // The row with a NUL inside needs its s suffix: built from a plain literal, the string
        // would stop at "X: a" and the row would be an incomplete head instead of a bad one.
        std::string bytes;
        Status status;
    } cases[] = {
        {"", Status::Incomplete},
        {"GET /go/api/apilist.php HTTP/1.1\r\nHost: x\r\n", Status::Incomplete},
        {"GET /go/api/apilist.php HTTP/1.1\r\nHost: x\r\n\r", Status::Incomplete},
        {"GARBAGE\r\n\r\n", Status::Bad},
        {"GET /go/api/apilist.php HTTP/9.9\r\n\r\n", Status::Bad},
        {"GET go/api/apilist.php HTTP/1.1\r\n\r\n", Status::Bad},
        {"GET  /go/api/apilist.php HTTP/1.1\r\n\r\n", Status::Bad},
        {"GET /go/api/apilist.php%zz HTTP/1.1\r\n\r\n", Status::Bad},
        {"GET /go/api/apilist.php?getqsu=%7 HTTP/1.1\r\n\r\n", Status::Bad},
        {"GET /go/api/apilist.php HTTP/1.1\r\nNo colon here\r\n\r\n", Status::Bad},
        {"GET /go/api/apilist.php HTTP/1.1\r\nHost: x\r\n folded\r\n\r\n", Status::Bad},
        {"GET /go/api/apilist.php HTTP/1.1\r\nContent-Length: -1\r\n\r\n", Status::Bad},
        {"GET /go/api/apilist.php HTTP/1.1\r\nX: a\0b\r\n\r\n"s, Status::Bad},
        {"GET /go/api/apilist.php HTTP/1.1\r\nX: " + std::string(200, 'h') + "\r\n\r\n", Status::Bad},
        {"GET /go/api/apilist.php HTTP/1.1\r\nX: " + std::string(200, 'h'), Status::Bad},
    };
    // The limit of 128 bytes leaves room for the short rows but not for the two with 200 letters.
    // The last of these has no blank line yet and must still be refused, not waited for, since
    // more bytes cannot make it fit.
    for (const Case& c : cases) EXPECT_EQ(readRequestHead(c.bytes, 128).status, c.status) << c.bytes.substr(0, 60);
}

}  // namespace
