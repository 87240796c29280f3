pragma Singleton
import QtQuick

// SVG paths of the hero card's shapes (Rectangle clips only to its bounding box, not its corners).
QtObject {
    // A w x h rectangle with corners rounded to r.
    function roundedRect(w, h, r) {
        r = Math.max(0, Math.min(r, w / 2, h / 2))
        return "M " + r + " 0 H " + (w - r) + " A " + r + " " + r + " 0 0 1 " + w + " " + r
             + " V " + (h - r) + " A " + r + " " + r + " 0 0 1 " + (w - r) + " " + h
             + " H " + r + " A " + r + " " + r + " 0 0 1 0 " + (h - r)
             + " V " + r + " A " + r + " " + r + " 0 0 1 " + r + " 0 Z"
    }

    // The part of a circle of radius big centred on the top-right corner of a w-wide card with
    // corner radius r that lies inside the card.
    function cornerDisc(w, big, r) {
        return "M " + (w - big) + " 0 H " + (w - r) + " A " + r + " " + r + " 0 0 1 " + w + " " + r
             + " V " + big + " A " + big + " " + big + " 0 0 1 " + (w - big) + " 0 Z"
    }
}
