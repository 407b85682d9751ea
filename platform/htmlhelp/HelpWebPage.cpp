/*
 * Applies the interceptor's rule to navigation, with the blank page allowed as well.
 */
#include "platform/htmlhelp/HelpWebPage.h"

#include "platform/htmlhelp/HelpScheme.h"

bool THelpWebPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool)
{
    return THelpRequestInterceptor::Allowed(url) || url == QUrl(QStringLiteral("about:blank"));
}
