#pragma once

/** Qt's own texts (file dialogs, message box buttons, edit menus) in Russian. */
class QtTranslations
{
public:
    /**
     * Loads Qt's Russian translation from Qt's translations folder into the application, once;
     * without the file Qt keeps its English texts.
     */
    static void install();
};
