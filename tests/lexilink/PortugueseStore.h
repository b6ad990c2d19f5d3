#pragma once

#include "GameFolders.h"
#include "lexilink/Session.h"
#include "shell/Language.h"

namespace testsupport {

// Fresh game folders with Portuguese (Brazil) and Spanish (Spain) listed, Portuguese selected, and the challenge's
// store taking that language.
struct PortugueseStore {
    PortugueseStore() {
        folders.writeAsset("lang/lang.xml",
                           "<config><languages>"
                           "<language ptBR=\"lang/ptBR.plist\" languageLabel=\"Português\" countryLabel=\"Brasil\"/>"
                           "<language esES=\"lang/esES.plist\" languageLabel=\"Español\" countryLabel=\"España\"/>"
                           "</languages></config>");
        Language::getInstance()->setLanguage("pt", "BR");
        lexiLink::Session::getInstance()->reset();
    }

    GameFolders folders;
};

}  // namespace testsupport
