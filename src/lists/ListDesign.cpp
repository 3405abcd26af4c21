/*
 * Holds the fixed control places of the two list windows as tables and finds a place by its exact
 * name.
 */
#include "lists/ListDesign.h"

#include <cstring>

namespace ListDesign {

QSize clientUnits()
{
    return {9030, 6720};
}

QList<Place> favoritesPlaces()
{
    return {
        {"WebFavoritesList", {120, 120, 8775, 5010}},
        {"URL_ADDRESS", {120, 5160, 8775, 375}},
        {"CMD_ADDURL", {1560, 5640, 1500, 375}},
        {"CMD_ADDONLY", {3360, 5640, 1500, 375}},
        {"CMD_REMOVE", {5160, 5640, 1500, 375}},
    };
}

QList<Place> historyPlaces()
{
    return {
        {"WebHistoryList", {120, 120, 8775, 5430}},
        {"CMD_REMOVE_ALL", {120, 5640, 1500, 375}},
        {"CMD_REMOVE", {1680, 5640, 1500, 375}},
    };
}

// Names repeat between tables: CMD_REMOVE starts at 5160 in one and 1680 in the other, so pass the
// window's own table.
QRect placeOf(const QList<Place> &places, const char *name)
{
    for (const Place &place : places)
        if (std::strcmp(place.name, name) == 0)
            return place.units;
    return {};
}

} // namespace ListDesign
