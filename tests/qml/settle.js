.pragma library
.import KorvantaTest 1.0 as KorvantaTest

// Pictures are taken at rest: these find what is still entering, moving or sweeping under an item.
// Components that animate once say so with a `settled` property (staggered entrances, gauges, the
// tab fade, the splash screen); lists report their running row transitions; the hero sheen reports
// its position.

function _listMoving(item) {
    for (const name of ["add", "move", "moveDisplaced", "displaced", "addDisplaced", "remove", "removeDisplaced", "populate"]) {
        const t = item[name]
        if (t && typeof t === "object" && t.running === true)
            return true
    }
    return false
}

// The first thing under `item` that is not at rest (a short description), or "" when all is still.
function unsettled(item) {
    if (!item || item.visible === false)
        return ""
    if (item.settled === false)
        return "entrance of " + (item.objectName || String(item))
    if (item.objectName === "heroSheen" && item.position < 1.4)
        return "hero sheen"
    if (item.contentItem !== undefined && item.cacheBuffer !== undefined && _listMoving(item))
        return "rows of " + (item.objectName || String(item))
    const kids = item.children || []
    for (let i = 0; i < kids.length; ++i) {
        const found = unsettled(kids[i])
        if (found !== "")
            return found
    }
    return ""
}

// Waits until nothing under `item` moves, then returns its picture. `tc` is the TestCase. A change
// that starts while the picture is taken (a sensor tick reordering rows) sends it round again.
function stillImage(tc, item, timeout) {
    for (let attempt = 0; attempt < 5; ++attempt) {
        tc.tryVerify(function () { return unsettled(item) === "" }, timeout || 10000,
                     "everything under the item comes to rest")
        KorvantaTest.TestSupport.waitForFrame(item)
        const image = tc.grabImage(item)
        const after = unsettled(item)
        if (after === "")
            return image
        console.log("moved while the picture was taken:", after)
    }
    tc.fail("the picture could not be taken at rest")
    return null
}
