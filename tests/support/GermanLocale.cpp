#include "support/GermanLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

GermanLocale::GermanLocale() {
    // Compiled here, so that the test does not depend on which locales the machine has generated.
    EXPECT_EQ(std::system(("localedef -i de_DE -f ISO-8859-1 " + m_folder.Path("de_DE")).GetString()), 0);
    setenv("LOCPATH", m_folder.Path().GetString(), 1);
    std::setlocale(LC_NUMERIC, "de_DE");
    unsetenv("LOCPATH");
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
}

GermanLocale::~GermanLocale() {
    std::setlocale(LC_NUMERIC, "C");
}
