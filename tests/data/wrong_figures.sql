-- The elements of a plan (objects to resources) whose stored figures are not
-- what their children add up to or, without children or of their own price,
-- their quantity times their price: one line each, "code: stored / worked
-- out". A saved plan answers nothing.
WITH sums AS (
    SELECT p.ID_Element AS id, SUM(IFNULL(c.dKosten, 0)) AS s
    FROM Element p JOIN Koppel k ON k.ID_Parent = p.ID_Element JOIN Element c ON c.ID_Element = k.ID_Child
    GROUP BY p.ID_Element)
SELECT e.sCode || ': kosten ' || IFNULL(e.dKosten, 0) || ' / ' ||
       CASE WHEN s.id IS NOT NULL AND IFNULL(e.bBerekend, 1) <> 0 THEN s.s
            ELSE IFNULL(e.dAantal, 0) * IFNULL(e.dPrijs, 0) END
FROM Element e LEFT JOIN sums s ON s.id = e.ID_Element
WHERE e.nType BETWEEN 1 AND 4 AND (
    (s.id IS NOT NULL AND IFNULL(e.bBerekend, 1) <> 0 AND
     (ABS(IFNULL(e.dKosten, 0) - s.s) > 0.005 OR
      (IFNULL(e.dAantal, 0) <> 0 AND ABS(IFNULL(e.dPrijs, 0) * e.dAantal - s.s) > 0.005)))
    OR ((s.id IS NULL OR IFNULL(e.bBerekend, 1) = 0) AND e.nType <> 1 AND
        ABS(IFNULL(e.dKosten, 0) - IFNULL(e.dAantal, 0) * IFNULL(e.dPrijs, 0)) > 0.005))
ORDER BY e.sCode;
