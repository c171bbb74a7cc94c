// The open problem in and out of the stored favourites, and the two buttons that show which.
#include "app/data_singleton.h"
#include "catalogue/favorites.h"
#include "catalogue/stored_keys.h"
#include "engine/store.h"
#include "solve/scene_steps.h"

void Solve::add_favorite() {
    engine::store().changeString(kFavoriteIdxListKey,
                                 [idx = DataSingleton::getInstance()->cur_QuestionIdx](const std::string& stored) {
                                     return addFavoriteText(stored, idx);
                                 });
}

void Solve::delete_favorite() {
    engine::store().changeString(kFavoriteIdxListKey,
                                 [idx = DataSingleton::getInstance()->cur_QuestionIdx](const std::string& stored) {
                                     return deleteFavoriteText(stored, idx);
                                 });
}

void show_favourite_state(Solve& s, bool favourite) {
    s.selected_favorite_btn->setVisible(favourite);
    s.selected_favorite_btn->setEnabled(favourite);
    s.select_favorite_btn->setVisible(!favourite);
    s.select_favorite_btn->setEnabled(!favourite);
}
