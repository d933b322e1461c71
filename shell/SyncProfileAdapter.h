#pragma once

#include "online/core/SyncProfileInfo.h"

class TForm1;

/**
 * The profile values of the sync document where the program keeps them: the profile tab's
 * controls, the macro-norm window's ratio, the settings dialog's meal options. A form that does
 * not exist is stood in for by the settings member it is bound to.
 */
class SyncProfileAdapter
{
public:
    explicit SyncProfileAdapter(TForm1 &form1)
        : m_form1(form1)
    {
    }

    SyncProfileInfo read() const;
    /**
     * Puts the values into their controls, in the order the profile tab expects (an edit's
     * change handler runs as when typed); a list index or goal of -1 leaves its control as it
     * is.
     */
    void write(const SyncProfileInfo &values) const;

private:
    TForm1 &m_form1;
};
