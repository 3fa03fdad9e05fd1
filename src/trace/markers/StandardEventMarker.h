#pragma once
// The marker of one event of an event table (and of the table's start point
// and reference event). It knows the markers of the previous and the next
// event and keeps its points between theirs: in placement mode 0 a point out
// of order is refused; in mode 1 it is moved into place and the other points,
// its own and its neighbours', are pushed so that the order holds. With edit
// checking off any valid index is stored and nothing else moves.

#include "trace/markers/StandardMarker.h"

class CStandardEventMarker : public CStandardMarker {
public:
    bool SetPlacementMode(int32_t mode) override;
    // Clears both neighbour links, then the base initialisation.
    void Initialise() override;
    bool CanSetPoint(int32_t kind, int32_t index) override;
    // A refusal leaves every point, its own and its neighbours', unchanged.
    bool SetPoint(int32_t kind, int32_t index) override;

    // Store the link only (null for none).
    void SetPreviousMarker(IMarker* marker) { previous_ = marker; }
    void SetNextMarker(IMarker* marker) { next_ = marker; }
    IMarker* GetPreviousMarker() const { return previous_; }
    IMarker* GetNextMarker() const { return next_; }

private:
    bool CanSetInOrder(int32_t kind, int32_t index) const;
    bool PlaceChecked(int32_t kind, int32_t index);
    bool PlaceStart(int32_t index);
    bool PlaceLeftLineEnd(int32_t index);
    bool PlaceEvent(int32_t index);
    bool PlaceRightPoint(int32_t kind, int32_t index);
    // True unless a neighbour's event point is missing (or the next one's is 0).
    bool AreNeighboursPlaced() const;
    // The index kept between the neighbours' event points (at or after the
    // previous one, before the next one).
    int32_t BoundByNeighbours(int32_t index) const;
    // The index moved past the previous event; -1 when it then reaches the
    // data-point limit.
    int32_t AfterPreviousEvent(int32_t index) const;
    int32_t DataPointLimit() const;
    // Own point of the kind moved to the index when it is set and lies on the
    // wrong side.
    void PushUp(int32_t kind, int32_t index);
    void PushDown(int32_t kind, int32_t index);
    // Kind 3 pushed up (down) to the index; a move takes the next marker's
    // kinds 0 and 2 up (the previous marker's kinds 4 and 5 down) with it.
    void PushEventUp(int32_t index);
    void PushEventDown(int32_t index);

    IMarker* previous_ = nullptr;
    IMarker* next_ = nullptr;
};
