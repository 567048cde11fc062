#pragma once
// The segmentation label of one cell.

struct OneCell
{
    OneCell(long long cellId_, int regionId_, bool spareFlag_, long long spareId_)
        : cellId(cellId_), regionId(regionId_), spareFlag(spareFlag_), spareId(spareId_)
    {
    }

    long long cellId;   // the cell's id, equal to its position in the segmenter's records
    int regionId;       // the region that holds the cell; -1 while it has none
    bool spareFlag;     // kept false; nothing reads it
    long long spareId;  // kept -1; nothing reads it
};
