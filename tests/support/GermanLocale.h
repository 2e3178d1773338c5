#pragma once

#include "support/TemporaryFolder.h"

/// Puts the C library into a locale that writes "1,50", for as long as the object lives.
class GermanLocale {
public:
    GermanLocale();
    ~GermanLocale();

private:
    TemporaryFolder m_folder;
};
