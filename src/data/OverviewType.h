#pragma once
// OverviewType: the kinds of paintable part, each with its own camera overview. There is no
// value 2. A part's kind comes from the ElementType on its object; without one it is None.
enum class OverviewType : int {
    Body = 0,
    Legs = 1,
    Footwear = 3,
    Pantyhose = 4,
    Hair = 5,
    Blouse = 6,
    Shoes = 7,
    Skirt = 8,
    Wings = 9,
    None = 10,
};
