/*
 * Hands out one shared table of the linked SANE functions.
 */
#include "platform/twain/SaneEntries.h"

const TSaneEntries& SaneLibrary()
{
    // Filled by position in TSaneEntries' order; swapping sane_close and sane_cancel, alike in
    // type, would still compile.
    static const TSaneEntries entries{
        sane_init,           sane_exit,           sane_get_devices,
        sane_open,           sane_close,          sane_get_option_descriptor,
        sane_control_option, sane_get_parameters, sane_start,
        sane_read,           sane_cancel,         sane_strstatus,
    };
    return entries;
}
