// The problem server's request head reader and the response it picks, on arbitrary bytes.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "server/http_request.h"
#include "server/responses.h"

namespace {

int documentFile() {
    constexpr std::string_view document = "{\"QuestionIdx\":[1]}";
    int fd = memfd_create("document", MFD_CLOEXEC);
    if (fd < 0 || write(fd, document.data(), document.size()) != static_cast<ssize_t>(document.size())) std::abort();
    return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const server::Responses responses(documentFile(), "1");
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    server::RequestHead head = server::readRequestHead(bytes, 1024);
    using Status = server::RequestHead::Status;
    if (head.status == Status::Complete && (head.length == 0 || head.length > bytes.size() || head.length > 1024))
        std::abort();
    // More bytes never turn a refused head into an acceptable one.
    if (head.status == Status::Bad && size > 0 &&
        server::readRequestHead(bytes.substr(0, size - 1), 1024).status == Status::Complete)
        std::abort();
    server::Responses::Response r = responses.to(head);
    if (r.head.empty() || (head.status != Status::Complete && r.keepAlive)) std::abort();
    return 0;
}
