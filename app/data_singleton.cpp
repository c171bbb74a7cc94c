// The shared state's lazily created instance. It is deliberately never deleted: scenes may
// still read it while the process shuts down.
#include "app/data_singleton.h"

DataSingleton* DataSingleton::m_pInstance = nullptr;

DataSingleton* DataSingleton::getInstance() {
    if (!m_pInstance) m_pInstance = new DataSingleton();
    return m_pInstance;
}
