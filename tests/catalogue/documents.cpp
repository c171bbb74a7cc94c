// Builds the test documents.
#include "documents.h"

#include "app/data_singleton.h"
#include "engine/store.h"

const std::vector<std::string> kMemberNames = {"QuestionIdx",       "QuestionData",    "PyosikData",      "QuestionOrd",
                                               "QuestionOrdResult", "Subject",         "Content",         "Vod",
                                               "Location",          "AppBadukpanSize", "Level",           "AnswerData",
                                               "JungdapYN",         "JungdapShowYN",   "AnswerPyosikData"};

// Writes one array per member name, with the problems in the same order in each, so position j
// means the same problem throughout. For {"12", "3"} the document holds "QuestionIdx":[12],
// "Level":[3] and "Subject":["Subject-12"].
std::string problemSet(const std::vector<ProblemJson>& problems) {
    std::string doc = "{";
    for (const std::string& key : kMemberNames) {
        if (doc.size() > 1) doc += ",";
        doc += "\"" + key + "\":[";
        for (std::size_t j = 0; j < problems.size(); ++j) {
            if (j > 0) doc += ",";
            const ProblemJson& p = problems[j];
            if (key == "QuestionIdx")
                doc += p.idx;
            else if (key == "Level")
                doc += p.level;
            else {
                std::string digits = p.idx;
                // An idx given as a JSON string brings its own quotes. They are taken out here, as
                // they would otherwise end the surrounding string early and break the document.
                std::erase(digits, '"');
                doc += "\"" + key + "-" + digits + "\"";
            }
        }
        doc += "]";
    }
    return doc + "}";
}

// The singleton outlives a single test, so it is overwritten with a default one. Some tests also
// call this between table cases to start over.
void CatalogueTest::SetUp() {
    *DataSingleton::getInstance() = DataSingleton();
    engine::setStore(engine::makeMemoryStore());
}
