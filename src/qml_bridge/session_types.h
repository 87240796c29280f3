#pragma once

#include <QtQml/qqmlregistration.h>

#include "providers/auth_provider.h"
#include "providers/theme_provider.h"

// The session and theme state objects, seen from QML through App.auth and App.theme.
struct AuthProviderForeign
{
    Q_GADGET
    QML_FOREIGN(AuthProvider)
    QML_NAMED_ELEMENT(AuthProvider)
    QML_UNCREATABLE("Use App.auth")
};

struct ThemeProviderForeign
{
    Q_GADGET
    QML_FOREIGN(ThemeProvider)
    QML_NAMED_ELEMENT(ThemeProvider)
    QML_UNCREATABLE("Use App.theme")
};
