// The SGF reader and the problem builder: any SGF text either is refused with a reason or
// becomes a problem whose document reads back as the very record that was written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/engine_at_exit.h"
#include "tools/problems/document.h"
#include "tools/problems/record.h"
#include "tools/problems/sgf.h"
#include "tools/problems/sgf_problem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    prepareEngine();  // the builder checks each problem on the game's own scene
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<sgf::Node> tree = sgf::parse(text, error);
    if (!tree && error.empty()) std::abort();
    error.clear();
    std::optional<problems::SourceProblem> built = problems::problemFromSgf(text, error);
    if (!built) {
        if (error.empty()) std::abort();
        return 0;
    }
    problems::ProblemRecord record = problems::encode(built->problem);
    problems::ReadDocument back = problems::readDocument(problems::writeDocument({record}));
    if (!back.faults.empty() || back.records.size() != 1 || back.records[0] != record) std::abort();
    if (!problems::decode(record).faults.empty()) std::abort();
    return 0;
}
