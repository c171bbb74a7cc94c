// The process-wide shared state through which the scenes hand data to each other: the tab, the
// open problem's texts, the selection's size and numbers, the downloaded problem set and the
// message for the host activity. One instance, created on first use, never destroyed.
#pragma once

#include <cstdint>
#include <string>

// `show_mode` while an answer line is replayed: the program places the stones itself and the
// stone sound stays silent. Else it is 0.
inline constexpr std::int32_t kShowModeReplay = 12005;

class DataSingleton {
public:
    // The one instance, created with every field at its starting value on the first call.
    static DataSingleton* getInstance();
    static DataSingleton* m_pInstance;

    std::int32_t list_page_size = 0;
    std::int32_t question_count = 0;
    std::int32_t question_index = 0;
    std::int32_t tab_mode = 0;  // 0 until a tab is chosen, then 12001 to 12004
    std::int32_t show_mode = 0;
    std::int32_t jungdap_index = 0;
    std::int32_t next_count = 0;

    // The open problem: its record less the Level.
    std::string cur_QuestionIdx;
    std::string cur_QuestionData;
    std::string cur_PyosikData;
    std::string cur_QuestionOrd;
    std::string cur_QuestionOrdResult;
    std::string cur_Location;
    std::string cur_AppBadukpanSize;
    std::string cur_Subject;
    std::string cur_Content;
    std::string cur_Vod;
    std::string cur_AnswerData;
    std::string cur_JungdapYN;
    std::string cur_JungdapShowYN;
    std::string cur_AnswerPyosikData;

    std::string selected_idx_list;  // the selection's QuestionIdx texts joined with ","
    std::string json_text;  // the problem set as the server sent it
    const char* host_message = nullptr;
};
