// The one message about progress that cannot be saved.
#include "engine/store_notice.h"

#include "engine/message_box.h"

namespace engine {

void tellPlayerProgressIsNotSaved() {
    showMessageBox("Your progress cannot be saved on this device. It is kept until the game closes.",
                   "Progress not saved");
}

}  // namespace engine
