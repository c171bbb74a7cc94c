// The host activity class that the JNI bridge calls and whose native methods it exports.
// Change both together: the exported symbol names spell the same class path.
#pragma once

#define PELLANDO_HOST_CLASS "org/pellando/game/PellandoActivity"
#define PELLANDO_HOST_NATIVE(method) Java_org_pellando_game_PellandoActivity_##method
